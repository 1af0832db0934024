// The desktop's network: curl for the web client, and the community server the settings name
// or our own on loopback (app/CommunityServices.h).
#include "app/CommunityServices.h"
#include "app/Network.h"
#include "platform/Platform.h"
#include "platform/curl/CurlWebClient.h"

namespace pb {

namespace {

struct DesktopNetwork : Network {
    std::unique_ptr<CurlWebClient> web;
    std::unique_ptr<CommunityServices> community;
    ~DesktopNetwork() override {
        // The cloud client first, so no completion runs against a server that is gone.
        community.reset();
        if (Platform().web == web.get()) Platform().web = nullptr;
    }
};

}  // namespace

std::unique_ptr<Network> StartNetwork(const Files& files, Settings& settings) {
    auto network = std::make_unique<DesktopNetwork>();
    network->web = InstallWebClient();
    network->community = CommunityServices::Start(files, settings);
    return network;
}

}  // namespace pb
