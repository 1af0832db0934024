// The game services on the community server's HTTP API (/v1/games), on the account the
// device's sign-in holds: the token travels with every call, and the server lets an account
// name and score only itself. Calls run on the connection's worker thread, and so do their
// completions.
#pragma once

#include <memory>
#include <string>

#include "platform/GameServices.h"

namespace pb {

class CloudConnection;
struct HttpReply;

class HttpGameServices : public GameServices {
public:
    explicit HttpGameServices(std::shared_ptr<CloudConnection> connection);
    // Stops the connection's worker first, so no call of ours runs on after we are gone.
    ~HttpGameServices() override;

    void Authenticate(std::function<void(const GameServicesResult&, const GamePlayer&)> done) override;
    void SetDisplayName(const std::string& name,
                        std::function<void(const GameServicesResult&, const GamePlayer&)> done) override;
    void SubmitScore(int64_t score, std::function<void(const GameServicesResult&, const GamePlayer&)> done) override;
    void LoadLeaderboard(std::function<void(const GameServicesResult&, const Leaderboard&)> done) override;

private:
    using PlayerDone = std::function<void(const GameServicesResult&, const GamePlayer&)>;
    // Runs one call for the player on the worker and hands its answer to `done`.
    void PlayerCall(std::string method, std::function<std::string()> path, std::string body, PlayerDone done);
    // The signed-in account's identifier, as the server knows it (worker thread only).
    std::string UserId();

    std::shared_ptr<CloudConnection> connection_;
};

}  // namespace pb
