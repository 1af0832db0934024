// The HTTP/1.1 transport of pushball-server: one thread accepts, a few event loops (epoll) own
// the connections, and a pool of workers runs what needs the store. A loop answers what it can
// from memory at once (the cached list answers) and hands the rest to a worker, so no client,
// however slow, holds a thread: a connection costs a little memory, and only while it keeps to
// the deadlines of HttpLimits.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/HttpAnswer.h"
#include "server/HttpRequest.h"

namespace pb::server {

class HttpServer {
public:
    // Called once per request, from any thread, now or later.
    using Respond = std::function<void(HttpAnswer)>;
    struct Handlers {
        // On the connection's event loop: an answer from memory, or none. Must not block.
        std::function<std::optional<HttpAnswer>(const HttpRequest&)> quick;
        // On a worker thread, for every request `quick` did not answer.
        std::function<void(HttpRequest&&, Respond)> slow;
    };
    struct Options {
        HttpLimits limits;
        int loops = 0;  // 0: half the processors, at most four
        int workers = 8;
    };

    HttpServer(Handlers handlers, Options options);
    ~HttpServer();  // Stop
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // host:port, port 0 for any free one; the port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop; blocks. Returns at once when Stop came first.
    void Run();
    // From any thread, and from a signal handler: it only stores a flag and writes an eventfd.
    void Stop();
    bool IsRunning() const { return running_; }

    // Connections open now (for tests and the log).
    size_t OpenConnections() const { return open_; }

private:
    class Loop;
    class Workers;
    void Accept();

    Handlers handlers_;
    Options options_;
    int listenFd_ = -1;
    int stopFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> running_{false};
    std::atomic<size_t> open_{0};
    std::atomic<bool> crowded_{false};  // at maxConnections: loops let idle connections go
    std::vector<std::unique_ptr<Loop>> loops_;
    std::unique_ptr<Workers> workers_;

    friend class Loop;
};

}  // namespace pb::server
