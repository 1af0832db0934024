// The published levels the server benchmarks run on: distinct grids by 17 owners, with play
// counts spread from 1 to 5000, so the popular list is a real selection from the store.
#pragma once

#include "server/LevelStore.h"

namespace pb::bench {

// Level number n (below 2^24).
server::StoredLevel BenchLevel(int n);
// Levels 0 to count-1, written by `writers` threads at once (a database commits them in groups).
void SeedLevels(server::LevelStore& store, int count, int writers);

}  // namespace pb::bench
