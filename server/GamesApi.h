// The game services' part of the community server's API, on the same accounts as the levels:
//
//   GET  /v1/games/player          the caller's display name and best score (bearer)
//   PUT  /v1/games/player          {"displayName": "..."}: sign in to the game services under
//                                  that name, or take a new one (bearer)
//   PUT  /v1/games/scores/<uid>    {"score": n}: offer a best total score of the built-in levels;
//                                  only the account <uid> itself may (bearer), and never more
//                                  than the catalogue allows
//   GET  /v1/games/leaderboard     {"top": [...], "own": {...} or null}: the best 50, and with a
//                                  bearer token the caller's own place
//
// None of these answers is cached: each depends on who asks or changes with every score.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/CommunityApi.h"

namespace pb::server {

class LevelStore;

class GamesApi {
public:
    static constexpr int LEADERBOARD_SIZE = 50;
    static constexpr int NAME_LENGTH = 20;  // characters

    // `feedFile`: the catalogue the scores are checked against; without one no score is taken.
    GamesApi(LevelStore& store, const std::string& feedFile);

    static bool Handles(const std::string& path);
    // `caller`: the account of the request's bearer token, when it has a valid one.
    ApiResponse Handle(const ApiRequest& request, const std::optional<std::string>& caller, int64_t nowMillis);

    // The most a total can be: each level of the catalogue won in a single move.
    std::optional<int64_t> HighestTotal() const { return highestTotal_; }
    // The same for a feed's text; none when it does not read as a catalogue.
    static std::optional<int64_t> HighestTotalOf(const std::string& feedText);
    // The name as it is kept (spaces trimmed off both ends), or none when it cannot be one.
    static std::optional<std::string> DisplayNameOf(const std::string& name);

private:
    ApiResponse Player(const std::string& caller);
    ApiResponse Rename(const std::string& caller, const ApiRequest& request);
    ApiResponse Submit(const std::string& uid, const std::string& caller, const ApiRequest& request, int64_t nowMillis);
    ApiResponse Board(const std::optional<std::string>& caller);

    LevelStore& store_;
    std::optional<int64_t> highestTotal_;
};

}  // namespace pb::server
