/*
 * Makes numbered levels that come out the same on every run and writes them to a store from
 * several threads. The number alone decides a level's grid, and the checksum taken from that grid
 * is the key its plays are added under, so a level is put before its plays.
 */
#include "bench/server/SeedLevels.h"

#include <thread>
#include <vector>

#include "level/LevelInfo.h"
#include "level/Md5.h"

namespace pb::bench {

server::StoredLevel BenchLevel(int n) {
    LevelGrid grid = DefaultLevelGrid();
    grid[0][0] = 300;
    grid[0][1] = 220;
    // Writes n in binary over rows 1 to 3, lowest bit first: n = 5 puts 210 at columns 0 and 2 of
    // row 1 and 110 elsewhere.
    for (int bit = 0; bit < 24; ++bit) grid[1 + bit / 8][bit % 8] = (n >> bit) & 1 ? 210 : 110;
    server::StoredLevel level;
    level.dataAsString = LevelInfo::LevelToString(grid);
    level.checksum = Md5::Md5Sum(level.dataAsString);
    level.ownerName = "Self";
    level.ownerID = "owner" + std::to_string(n % 17);
    level.moves = 3 + n % 40;
    level.timeCreated = 1700000000000 + n;
    level.title = "Level " + std::to_string(n);
    level.message = level.title + "-1 Self OK";
    return level;
}

void SeedLevels(server::LevelStore& store, int count, int writers) {
    std::vector<std::thread> threads;
    for (int t = 0; t < writers; ++t) {
        threads.emplace_back([&store, count, writers, t] {
            // Thread t takes t, t + writers, t + 2 * writers..., so no number is written twice.
            for (int n = t; n < count; n += writers) {
                server::StoredLevel level = BenchLevel(n);
                store.PutLevel(level);
                // Widened first, since n * 7919 can pass the int range; n = 1 gives 2920.
                int64_t plays = 1 + (int64_t(n) * 7919) % 5000;
                if (plays > 1) store.AddPlays(level.checksum, plays - 1);
            }
        });
    }
    for (auto& thread : threads) thread.join();
}

}  // namespace pb::bench
