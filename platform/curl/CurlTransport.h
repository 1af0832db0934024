// The game's HTTP transport on libcurl (platform/HttpTransport.h holds the requests, answers and
// limits): the web client (CurlWebClient) and the cloud client (platform/cloud) both send through
// it. curl itself keeps the limits: the protocols for the address and every redirect, the
// redirects, the bounds on connecting and on the whole request, and the cap on the answer.
#pragma once

#include <condition_variable>
#include <deque>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/HttpTransport.h"

namespace pb::curl {

// One easy handle kept from request to request, so that the connection to a server stays open
// between them. One thread at a time.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http::Answer Send(const http::Request& request);

private:
    void* curl_ = nullptr;
};

// A request on a handle of its own, blocking the caller.
http::Answer Send(const http::Request& request);

// The transport of the cloud client on the desktop: one worker thread that sends one request
// after another on one kept connection. Send from the worker blocks it and answers before it
// returns; from another thread it queues the request for the worker.
class WorkerTransport : public http::Transport {
public:
    WorkerTransport();
    ~WorkerTransport() override;  // Stop
    WorkerTransport(const WorkerTransport&) = delete;
    WorkerTransport& operator=(const WorkerTransport&) = delete;

    void Send(http::Request request, std::function<void(http::Answer)> done) override;
    void Post(std::function<void()> work, double delaySeconds = 0) override;
    void Stop() override;

private:
    struct Work {
        std::chrono::steady_clock::time_point due;
        std::function<void()> run;
    };
    void Run();
    // False once the worker has ended.
    bool TryPost(std::function<void()> work, double delaySeconds);

    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Work> work_;  // in the order posted; each waits for its time
    bool stopping_ = false;  // the worker runs what is left at once, then ends
    bool finished_ = false;  // the worker has ended
    std::unique_ptr<Connection> connection_;  // the worker's
    std::thread worker_;
};

}  // namespace pb::curl
