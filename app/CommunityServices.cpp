/*
 * Settles one server address first, and all else hangs on it: a named server is used as it stands,
 * while an empty setting makes the embedded one open its store, listen and report its address.
 * That address then completes the settings still empty, and the cloud client starts on it last.
 * When the embedded start fails, the half-built object is dropped and the caller gets null.
 */
#include "app/CommunityServices.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/cloud/CloudServices.h"
#include "platform/curl/CurlTransport.h"
#include "server/CommunityServer.h"
#include "server/LevelStore.h"

namespace pb {

std::unique_ptr<CommunityServices> CommunityServices::Start(const Files& files, Settings& settings) {
    std::unique_ptr<CommunityServices> services(new CommunityServices());
    services->serverUrl_ = settings.Get("community_server_url");
    if (services->serverUrl_.empty() && !services->StartEmbeddedServer(files, settings)) return nullptr;
    if (settings.Get("probe_url").empty()) settings.Set("probe_url", services->serverUrl_ + "/v1/probe");
    services->cloud_ = CloudServices::Start(files, services->serverUrl_, std::make_shared<curl::WorkerTransport>());
    return services;
}

bool CommunityServices::StartEmbeddedServer(const Files& files, Settings& settings) {
    std::string feed = settings.Get("community_feed_file");
    std::string feedPath = feed.empty() ? "" : files.ResourcePath(feed).string();
    // A feed file that cannot be read counts as none: the server still starts, and
    // "levels_feed_url" is left as it was.
    if (!feedPath.empty() && !Files::ReadFile(feedPath)) feedPath.clear();
    const auto database = files.DataPath(EMBEDDED_DATABASE_NAME);
    try {
        try {
            embeddedStore_ = server::OpenLevelStore("sqlite:" + database.string());
        } catch (const server::DamagedStoreError&) {
            // Only the levels this device published and counted are in it, and they are on no
            // other server: kept for a look later, while the game goes on with a fresh one.
            auto aside = Files::MoveAside(database);
            // An empty path means nothing was moved, so the damage error goes on to the outer
            // handler and the start fails.
            if (aside.empty()) throw;
            Log::Error("The community levels in " + database.string() + " are damaged; they were kept as " +
                       aside.string() + " and a fresh store started.");
            embeddedStore_ = server::OpenLevelStore("sqlite:" + database.string());
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("The community server cannot open its levels: ") + e.what());
        return false;
    }
    server::CommunityServerOptions options;
    options.feedFile = feedPath;
    // One player's device: one loop and two workers answer all it asks.
    options.loops = 1;
    options.workers = 2;
    embeddedServer_ = std::make_unique<server::CommunityServer>(*embeddedStore_, options);
    // Port 0 lets the system pick a free port, so the address can be asked for only after this
    // call.
    if (embeddedServer_->Start("127.0.0.1", 0) < 0) {
        Log::Error("The community server cannot listen on 127.0.0.1");
        return false;
    }
    serverUrl_ = embeddedServer_->BaseUrl();
    settings.Set("community_server_url", serverUrl_);
    if (settings.Get("levels_feed_url").empty() && !feedPath.empty())
        settings.Set("levels_feed_url", serverUrl_ + "/v1/feed");
    Log::Info("Community server on " + serverUrl_);
    return true;
}

CommunityServices::~CommunityServices() {
    // The server was built on a reference to the store, so it must go before the store does. After
    // a failed start some of these are null, and resetting them does nothing.
    cloud_.reset();
    embeddedServer_.reset();
    embeddedStore_.reset();
}

}  // namespace pb
