// Start-up of the community features: picks the community server (the one the settings name,
// or our own embedded on 127.0.0.1 with its levels in the private data folder), points the
// settings for the cloud store, the connectivity probe and the catalogue feed at it, and puts
// the cloud database and the sign-in into Platform(). app/ calls Start once and keeps the
// result for the life of the program.
#pragma once

#include <memory>
#include <string>

namespace pb {

class CloudConnection;
class Files;
class HttpCloudDatabase;
class HttpSignIn;
class Settings;
namespace server {
class CommunityServer;
class LevelStore;
}  // namespace server

class CloudServices {
public:
    // The embedded server's database file in the private data folder.
    static constexpr const char* kEmbeddedDatabaseName = "Community.sqlite";

    // Null when the embedded server was needed and could not start (the reason is logged);
    // the community features then stay off.
    static std::unique_ptr<CloudServices> Start(const Files& files, Settings& settings);
    ~CloudServices();  // takes the services out of Platform() again

    const std::string& ServerUrl() const { return serverUrl_; }
    bool IsEmbedded() const { return embeddedServer_ != nullptr; }

private:
    CloudServices() = default;

    std::unique_ptr<server::LevelStore> embeddedStore_;
    std::unique_ptr<server::CommunityServer> embeddedServer_;
    std::string serverUrl_;
    std::shared_ptr<CloudConnection> connection_;
    std::unique_ptr<HttpCloudDatabase> database_;
    std::unique_ptr<HttpSignIn> signIn_;
};

}  // namespace pb
