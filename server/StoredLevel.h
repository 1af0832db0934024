// One published level as the community store keeps it: the nine members of the level object,
// with the creation time already resolved to the server's clock.
#pragma once

#include <cstdint>
#include <string>

namespace pb::server {

struct StoredLevel {
    std::string checksum;
    std::string dataAsString;
    std::string ownerName;
    std::string ownerID;
    int64_t moves = 0;
    int64_t timeCreated = 0;  // milliseconds since 1970-01-01 UTC, from the server's clock
    std::string title;
    int64_t numberOfPlays = 1;
    std::string message;
};

}  // namespace pb::server
