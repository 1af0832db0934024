// pushball-server's HTTP front: cpp-httplib serving CommunityApi. The program runs one, and the
// game embeds one on loopback when no community server is configured.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace pb::server {

class LevelStore;

struct CommunityServerOptions {
    std::string feedFile;      // served at /v1/feed; empty: none
    bool logRequests = false;  // one line per request: method, path, status (never headers)
    int threads = 16;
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
    void Stop();

    int Port() const { return port_; }
    // "http://127.0.0.1:8080" for the bound address.
    std::string BaseUrl() const;

private:
    class Front;
    std::unique_ptr<Front> front_;
    std::thread thread_;
    std::atomic<bool> runEnded_{false};
    std::string host_;
    int port_ = -1;
};

}  // namespace pb::server
