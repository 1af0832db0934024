// What a level upload must be before the store takes it: the key is a level identity, the
// body exactly the nine members of a level object with their types, the grid parses, its MD5
// identity is the key and the game's rules (rules/) give it a goal, the caller is the owner it
// names, every text is of bounded size, and the solver has not proven the level unwinnable or
// won in fewer moves than it claims (server/LevelProof.h; refused with 422).
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "server/StoredLevel.h"

namespace pb::server {

struct Refusal {
    int status = 400;
    std::string error;
};

// Limits on what one upload may carry (bytes of UTF-8).
inline constexpr size_t MAX_LEVEL_BODY_BYTES = 16 * 1024;
inline constexpr size_t MAX_GRID_TEXT_BYTES = 2048;
inline constexpr size_t MAX_TITLE_BYTES = 256;
inline constexpr size_t MAX_OWNER_NAME_BYTES = 128;
inline constexpr size_t MAX_MESSAGE_BYTES = 512;

bool IsLevelKey(const std::string& key);

// The level to store, with "timeCreated" taken from `nowMillis`, or why it is refused.
std::variant<StoredLevel, Refusal> CheckLevelWrite(const std::string& key, const std::string& body,
                                                   const std::string& callerUid, int64_t nowMillis);

}  // namespace pb::server
