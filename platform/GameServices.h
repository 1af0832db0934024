// The game services: the local player signed in under a display name they chose, their best
// total score on a leaderboard every player shares, and the leaderboard itself (the best 50
// and the player's own place). On this game they are kept by the community server, on the
// account the device signs in with (platform/SignIn.h).
//
// Every operation completes later, exactly once; completions may run on a worker thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pb {

struct GamePlayer {
    std::string userId;
    std::string displayName;  // empty: the account has not signed in to the game services
    int64_t score = 0;        // the best total submitted
};

struct LeaderboardEntry {
    int64_t rank = 0;  // from 1
    std::string userId;
    std::string displayName;
    int64_t score = 0;
};

struct Leaderboard {
    std::vector<LeaderboardEntry> top;  // best first
    std::optional<LeaderboardEntry> own;  // the local player, when they have a score
};

// How an operation ended: ok, or what went wrong in words a player may read.
struct GameServicesResult {
    bool ok = false;
    std::string error;
};

class GameServices {
public:
    static constexpr int LEADERBOARD_SIZE = 50;
    // The longest display name, in characters.
    static constexpr int NAME_LENGTH = 20;

    virtual ~GameServices() = default;

    // The local player as the server knows them; signed in when they have a display name.
    virtual void Authenticate(std::function<void(const GameServicesResult&, const GamePlayer&)> done) = 0;
    // Signs the player in under this name (or renames them).
    virtual void SetDisplayName(const std::string& name,
                                std::function<void(const GameServicesResult&, const GamePlayer&)> done) = 0;
    // Offers a new total; the server keeps the player's best.
    virtual void SubmitScore(int64_t score, std::function<void(const GameServicesResult&, const GamePlayer&)> done) = 0;
    virtual void LoadLeaderboard(std::function<void(const GameServicesResult&, const Leaderboard&)> done) = 0;
};

}  // namespace pb
