// A web page's network: the browser carries the requests (platform/browser), and the community
// server is the one that served the page (the setting "community_server_url", which the page
// sets to its own origin): the cloud store, the probe and the catalogue feed are all its.
#include "app/Network.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "platform/browser/BrowserHttp.h"
#include "platform/cloud/CloudServices.h"

namespace pb {

namespace {

struct WebNetwork : Network {
    BrowserWebClient web;
    std::unique_ptr<CloudServices> cloud;
    ~WebNetwork() override {
        cloud.reset();
        if (Platform().web == &web) Platform().web = nullptr;
    }
};

}  // namespace

std::unique_ptr<Network> StartNetwork(const Files& files, Settings& settings) {
    auto network = std::make_unique<WebNetwork>();
    Platform().web = &network->web;
    std::string server = settings.Get("community_server_url");
    if (server.empty()) {
        Log::Error("No community server: the page did not say where it came from");
        return network;
    }
    if (settings.Get("probe_url").empty()) settings.Set("probe_url", server + "/v1/probe");
    if (settings.Get("levels_feed_url").empty()) settings.Set("levels_feed_url", server + "/v1/feed");
    network->cloud = CloudServices::Start(files, server, std::make_shared<FetchTransport>());
    Log::Info("Community server " + server);
    return network;
}

}  // namespace pb
