#include "platform/cloud/CloudServices.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "platform/cloud/CloudConnection.h"
#include "platform/cloud/HttpCloudDatabase.h"
#include "platform/cloud/HttpSignIn.h"
#include "server/CommunityServer.h"
#include "server/LevelStore.h"

namespace pb {

std::unique_ptr<CloudServices> CloudServices::Start(const Files& files, Settings& settings) {
    std::unique_ptr<CloudServices> services(new CloudServices());
    services->serverUrl_ = settings.Get("community_server_url");
    if (services->serverUrl_.empty()) {
        std::string feed = settings.Get("community_feed_file");
        std::string feedPath = feed.empty() ? "" : files.ResourcePath(feed).string();
        if (!feedPath.empty() && !Files::ReadFile(feedPath)) feedPath.clear();
        const auto database = files.DataPath(kEmbeddedDatabaseName);
        try {
            try {
                services->embeddedStore_ = server::OpenLevelStore("sqlite:" + database.string());
            } catch (const server::DamagedStoreError&) {
                // Only the levels this device published and counted are in it, and they are on
                // no other server: kept for a look later, while the game goes on with a fresh one.
                auto aside = Files::MoveAside(database);
                if (aside.empty()) throw;
                Log::Error("The community levels in " + database.string() + " are damaged; they were kept as " +
                           aside.string() + " and a fresh store started.");
                services->embeddedStore_ = server::OpenLevelStore("sqlite:" + database.string());
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("The community server cannot open its levels: ") + e.what());
            return nullptr;
        }
        server::CommunityServerOptions options;
        options.feedFile = feedPath;
        options.loops = 1;
        options.workers = 2;
        services->embeddedServer_ = std::make_unique<server::CommunityServer>(*services->embeddedStore_, options);
        if (services->embeddedServer_->Start("127.0.0.1", 0) < 0) {
            Log::Error("The community server cannot listen on 127.0.0.1");
            return nullptr;
        }
        services->serverUrl_ = services->embeddedServer_->BaseUrl();
        settings.Set("community_server_url", services->serverUrl_);
        if (settings.Get("levels_feed_url").empty() && !feedPath.empty())
            settings.Set("levels_feed_url", services->serverUrl_ + "/v1/feed");
        Log::Info("Community server on " + services->serverUrl_);
    }
    if (settings.Get("probe_url").empty()) settings.Set("probe_url", services->serverUrl_ + "/v1/probe");

    services->connection_ = std::make_shared<CloudConnection>(services->serverUrl_);
    services->database_ = std::make_unique<HttpCloudDatabase>(services->connection_);
    services->signIn_ =
        std::make_unique<HttpSignIn>(services->connection_, files.DataPath(HttpSignIn::kAccountFileName));
    Platform().cloud = services->database_.get();
    Platform().signIn = services->signIn_.get();
    return services;
}

CloudServices::~CloudServices() {
    if (Platform().cloud == database_.get()) Platform().cloud = nullptr;
    if (Platform().signIn == signIn_.get()) Platform().signIn = nullptr;
    // The worker first, so no completion runs against a server or objects that are gone.
    if (connection_) connection_->Stop();
    connection_.reset();
    signIn_.reset();
    database_.reset();
    embeddedServer_.reset();
    embeddedStore_.reset();
}

}  // namespace pb
