// The game services on the community server's HTTP API (/v1/games), on the account the
// device's sign-in holds: the token travels with every call, and the server lets an account
// name and score only itself. Calls are coroutines of the connection's queue; their completions
// run on its transport's thread (a worker, or the browser's main loop).
#pragma once

#include <memory>
#include <string>

#include "platform/GameServices.h"
#include "platform/cloud/CloudConnection.h"

namespace pb {

class HttpGameServices : public GameServices {
public:
    explicit HttpGameServices(std::shared_ptr<CloudConnection> connection);
    // Stops the connection first, so no call of ours runs on after we are gone.
    ~HttpGameServices() override;

    void Authenticate(std::function<void(const GameServicesResult&, const GamePlayer&)> done) override;
    void SetDisplayName(const std::string& name,
                        std::function<void(const GameServicesResult&, const GamePlayer&)> done) override;
    void SubmitScore(int64_t score, std::function<void(const GameServicesResult&, const GamePlayer&)> done) override;
    void LoadLeaderboard(std::function<void(const GameServicesResult&, const Leaderboard&)> done) override;

private:
    using PlayerDone = std::function<void(const GameServicesResult&, const GamePlayer&)>;
    // Queues one call for the player and hands its answer to `done`; `underOwnId` puts the
    // signed-in account's identifier, as the server knows it, after `path`.
    void PlayerCall(std::string method, std::string path, bool underOwnId, std::string body, PlayerDone done);
    CloudTask PlayerTask(std::string method, std::string path, bool underOwnId, std::string body, PlayerDone done,
                         bool cancelled);
    CloudTask LeaderboardTask(std::function<void(const GameServicesResult&, const Leaderboard&)> done, bool cancelled);

    std::shared_ptr<CloudConnection> connection_;
};

}  // namespace pb
