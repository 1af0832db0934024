// One more play of a level, as many times a second as players start it. Plays of one level
// that arrive while the store is still writing the last ones are added together and written in
// one statement, so a busy level costs one write per round trip to the store instead of one per
// play, and a play is answered only once the write that holds it is committed.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/LevelStore.h"

namespace pb::server {

struct PlayCount {
    enum class Outcome { Counted, Missing, Failed };
    Outcome outcome = Outcome::Failed;
    int64_t plays = 0;  // the level's play count with this play, when Counted
};

class PlayCounter {
public:
    explicit PlayCounter(LevelStore& store) : store_(store) {}

    // `done` is called once, on this thread before Add returns or on the thread writing the
    // plays that arrived before this one. Every play counted gets a count of its own.
    void Add(const std::string& checksum, std::function<void(const PlayCount&)> done);

private:
    struct Waiting {
        std::vector<std::function<void(const PlayCount&)>> plays;
        bool writing = false;
    };

    LevelStore& store_;
    std::mutex mutex_;
    std::unordered_map<std::string, Waiting> levels_;
};

}  // namespace pb::server
