// pushball-server --db sqlite:PATH|postgresql://... --listen HOST:PORT [--feed FILE]
//                 [--web DIR] [--loops N] [--workers N]
//
// The community level server, and with --web the server of the game's web version (the folder
// the browser build stages, build-web/page). Port 0 picks a free port; the first line on stderr names the
// address it listens on. It stops cleanly on SIGINT or SIGTERM. Several servers may share one
// PostgreSQL store (behind a proxy such as nginx); an SQLite store belongs to one server.
#include <pthread.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "server/CommunityServer.h"
#include "server/LevelStore.h"

namespace {

constexpr const char* USAGE =
    "usage: pushball-server --db sqlite:PATH|postgresql://... --listen HOST:PORT [--feed FILE]"
    " [--web DIR] [--loops N] [--workers N]\n";

int Usage() {
    std::fputs(USAGE, stderr);
    return 2;
}

// One line on stderr, status 2.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "pushball-server: %s (pushball-server --help)\n", why.c_str());
    return 2;
}

bool ParseNumber(const std::string& text, int low, int high, int& number) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    return ec == std::errc() && end == text.data() + text.size() && number >= low && number <= high;
}

}  // namespace

int main(int argc, char** argv) {
    std::string db, listen, feed, web;
    pb::server::CommunityServerOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (arg != "--db" && arg != "--listen" && arg != "--feed" && arg != "--web" && arg != "--loops" &&
            arg != "--workers")
            return Refuse("unknown option " + arg);
        if (i + 1 >= argc) return Refuse(arg + " needs a value");
        std::string value = argv[++i];
        if (arg == "--db") db = value;
        else if (arg == "--listen") listen = value;
        else if (arg == "--feed") feed = value;
        else if (arg == "--web") web = value;
        else if (arg == "--loops") {
            if (!ParseNumber(value, 1, 256, options.loops)) return Refuse("--loops takes a number from 1 to 256");
        } else if (!ParseNumber(value, 1, 1024, options.workers)) {
            return Refuse("--workers takes a number from 1 to 1024");
        }
    }
    auto colon = listen.rfind(':');
    if (db.empty() || colon == std::string::npos) return Usage();
    std::string host = listen.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    int port = -1;
    if (!ParseNumber(listen.substr(colon + 1), 0, 65535, port)) return Usage();

    // SIGINT and SIGTERM are taken by one thread that waits for them, so nothing runs inside
    // a signal handler; every other thread starts with them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<pb::server::LevelStore> store;
    try {
        store = pb::server::OpenLevelStore(db);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pushball-server: %s\n", e.what());
        return 1;
    }
    options.feedFile = feed;
    options.webFolder = web;
    options.logRequests = true;
    std::unique_ptr<pb::server::CommunityServer> made;
    try {
        made = std::make_unique<pb::server::CommunityServer>(*store, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pushball-server: %s\n", e.what());
        return 1;
    }
    pb::server::CommunityServer& server = *made;
    if (server.Bind(host, port) < 0) {
        std::fprintf(stderr, "pushball-server: cannot listen on %s\n", listen.c_str());
        return 1;
    }
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    pb::Log::Info("pushball-server listening on " + server.BaseUrl());
    server.Run();
    // Run ended without a signal (it cannot listen any more): wake the waiting thread.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}
