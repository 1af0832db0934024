// One account as the game services know it: the display name it signed in with and its best
// total score of the built-in levels, with when that best was reached.
#pragma once

#include <cstdint>
#include <string>

namespace pb::server {

struct PlayerRecord {
    std::string uid;
    std::string displayName;
    int64_t score = 0;      // 0: no score yet
    int64_t reachedAt = 0;  // milliseconds since 1970-01-01 UTC, from the server's clock
};

}  // namespace pb::server
