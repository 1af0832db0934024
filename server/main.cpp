// pushball-server --db sqlite:PATH|postgresql://... --listen HOST:PORT [--feed FILE]
//
// The community level server. Port 0 picks a free port; the first line on stderr names the
// address it listens on. It stops cleanly on SIGINT or SIGTERM.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/Log.h"
#include "server/CommunityServer.h"
#include "server/LevelStore.h"

namespace {

pb::server::CommunityServer* running = nullptr;

void StopOnSignal(int) {
    if (running) running->Stop();
}

constexpr const char* USAGE =
    "usage: pushball-server --db sqlite:PATH|postgresql://... --listen HOST:PORT [--feed FILE]\n";

int Usage() {
    std::fputs(USAGE, stderr);
    return 2;
}

// One line on stderr, status 2.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "pushball-server: %s (pushball-server --help)\n", why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string db, listen, feed;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (arg != "--db" && arg != "--listen" && arg != "--feed") return Refuse("unknown option " + arg);
        if (i + 1 >= argc) return Refuse(arg + " needs a value");
        if (arg == "--db") db = argv[++i];
        else if (arg == "--listen") listen = argv[++i];
        else feed = argv[++i];
    }
    auto colon = listen.rfind(':');
    if (db.empty() || colon == std::string::npos) return Usage();
    std::string host = listen.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    std::string portText = listen.substr(colon + 1);
    int port = -1;
    auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (ec != std::errc() || end != portText.data() + portText.size() || port < 0 || port > 65535) return Usage();

    std::unique_ptr<pb::server::LevelStore> store;
    try {
        store = pb::server::OpenLevelStore(db);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pushball-server: %s\n", e.what());
        return 1;
    }
    pb::server::CommunityServerOptions options;
    options.feedFile = feed;
    options.logRequests = true;
    pb::server::CommunityServer server(*store, options);
    if (server.Bind(host, port) < 0) {
        std::fprintf(stderr, "pushball-server: cannot listen on %s\n", listen.c_str());
        return 1;
    }
    running = &server;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    pb::Log::Info("pushball-server listening on " + server.BaseUrl());
    server.Run();
    running = nullptr;
    return 0;
}
