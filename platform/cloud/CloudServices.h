// The cloud client on one community server: the cloud database, the sign-in and the game
// services, sharing one connection, put into Platform() for as long as this object lives. The
// program starts it with the server's address and the HTTP transport to reach it by (app/ picks
// both).
#pragma once

#include <memory>
#include <string>

namespace pb {

namespace http {
class Transport;
}
class CloudConnection;
class Files;
class HttpCloudDatabase;
class HttpGameServices;
class HttpSignIn;

class CloudServices {
public:
    // `serverUrl` like "http://127.0.0.1:8080"; the player's account is kept in the private
    // data folder of `files`.
    static std::unique_ptr<CloudServices> Start(const Files& files, const std::string& serverUrl,
                                                std::shared_ptr<http::Transport> transport);
    ~CloudServices();  // takes the services out of Platform() again

    const std::string& ServerUrl() const { return serverUrl_; }

private:
    CloudServices() = default;

    std::string serverUrl_;
    std::shared_ptr<CloudConnection> connection_;
    std::unique_ptr<HttpCloudDatabase> database_;
    std::unique_ptr<HttpSignIn> signIn_;
    std::unique_ptr<HttpGameServices> gameServices_;
};

}  // namespace pb
