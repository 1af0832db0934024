// The program's network: the web client in Platform().web, and the cloud client (the cloud
// database and the sign-in) on a community server. The desktop's (app/DesktopNetwork.cpp) sends
// through curl and starts our own server on loopback when the settings name none; a web page's
// (app/WebNetwork.cpp) sends through the browser and speaks to the server that served it.
// Either one points the settings for the connectivity probe (and, for our own server, the
// catalogue feed) at the server it picked before anything reads them.
#pragma once

#include <memory>

namespace pb {

class Files;
class Settings;

class Network {
public:
    virtual ~Network() = default;
};

// Null when the network could not start (the reason is logged); the game then runs without it.
std::unique_ptr<Network> StartNetwork(const Files& files, Settings& settings);

}  // namespace pb
