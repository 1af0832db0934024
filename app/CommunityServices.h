// Start-up of the community features: picks the community server (the one the setting
// "community_server_url" names, or our own, started here on 127.0.0.1 with its levels in the
// private data folder), points the settings for the connectivity probe and the catalogue feed
// at it where they name nothing else, and starts the cloud client (the cloud database and the
// sign-in in Platform()) on its address. The program keeps the result for its whole run.
#pragma once

#include <memory>
#include <string>

namespace pb {

class CloudServices;
class Files;
class Settings;
namespace server {
class CommunityServer;
class LevelStore;
}  // namespace server

class CommunityServices {
public:
    // The embedded server's database file in the private data folder.
    static constexpr const char* EMBEDDED_DATABASE_NAME = "Community.sqlite";

    // Null when the embedded server was needed and could not start (the reason is logged);
    // the community features then stay off.
    static std::unique_ptr<CommunityServices> Start(const Files& files, Settings& settings);
    // The cloud client first, so no completion runs against a server that is gone.
    ~CommunityServices();

    const std::string& ServerUrl() const { return serverUrl_; }
    bool IsEmbedded() const { return embeddedServer_ != nullptr; }

private:
    CommunityServices() = default;
    bool StartEmbeddedServer(const Files& files, Settings& settings);

    std::unique_ptr<server::LevelStore> embeddedStore_;
    std::unique_ptr<server::CommunityServer> embeddedServer_;
    std::string serverUrl_;
    std::unique_ptr<CloudServices> cloud_;
};

}  // namespace pb
