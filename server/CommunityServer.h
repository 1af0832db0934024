// pushball-server's HTTP front: CommunityApi on our own HTTP transport, with the list answers
// served from a cache that follows the store's changes. The program runs one; the game embeds
// one on loopback when no community server is configured. Nothing a request needs lives only
// in this process (accounts, levels and counts are in the store; cached answers are dropped
// when the store says they changed), so any number of servers can share one PostgreSQL store.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/HttpRequest.h"

namespace pb::server {

class LevelStore;
struct HttpAnswer;

struct CommunityServerOptions {
    std::string feedFile;  // served at /v1/feed; empty: none
    // The web version's page (server/StaticFiles.h), served at "/" and "/level/<checksum>";
    // empty: none. The server does not start (it throws) when the folder holds no page.
    std::string webFolder;
    // One line per write and per refused request: method, path, status (never headers).
    // Successful reads are not logged: there are tens of thousands a second.
    bool logRequests = false;
    int loops = 0;    // event loops; 0: half the processors, at most four
    int workers = 8;  // threads that wait on the store
    HttpLimits limits;
    // The server clock in milliseconds since 1970; empty: the system clock.
    std::function<int64_t()> clock;
};

class CommunityServer {
public:
    CommunityServer(LevelStore& store, CommunityServerOptions options = {});
    ~CommunityServer();  // stops the server
    CommunityServer(const CommunityServer&) = delete;
    CommunityServer& operator=(const CommunityServer&) = delete;

    // Binds to host:port (port 0: any free port) and returns the port, or -1 when it cannot.
    int Bind(const std::string& host, int port);
    // Serves on the bound port until Stop; blocks.
    void Run();
    // Binds and serves on a thread of its own; the port, or -1.
    int Start(const std::string& host, int port);
    // From any thread, and from a signal handler.
    void Stop();

    int Port() const { return port_; }
    // "http://127.0.0.1:8080" for the bound address.
    std::string BaseUrl() const;

    // One request through everything but the sockets: the cache, the API and the store, as a
    // connection would have it answered. For tests and the request fuzzer.
    HttpAnswer Answer(HttpRequest request);

private:
    class Front;
    std::unique_ptr<Front> front_;
    std::thread thread_;
    std::string host_;
    int port_ = -1;
};

}  // namespace pb::server
