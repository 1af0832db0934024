// The line to the community server that the cloud database and the sign-in share: its address,
// the player's bearer token, and one worker thread that makes the HTTP calls one after another
// through the game's HTTP transport (platform/curl/CurlTransport.h), on one kept connection.
// Work queued here runs on that thread; completions run there too.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pb {

namespace curl {
class Connection;
}

struct HttpCall {
    HttpCall(std::string method, std::string path, std::string body = "", bool withToken = false,
             std::string ifMatch = "")
        : method(std::move(method)), path(std::move(path)), body(std::move(body)), withToken(withToken),
          ifMatch(std::move(ifMatch)) {}
    std::string method;
    std::string path;  // already escaped, with its query: "/v1/db/levels?orderBy=..."
    std::string body;
    bool withToken = false;
    std::string ifMatch;
};

struct HttpReply {
    long status = 0;    // 0 when no answer came
    std::string error;  // transport failure or the server's {"error"} text
    std::string body;
    std::string etag;
    bool Ok() const { return status >= 200 && status < 300; }
};

class CloudConnection {
public:
    // `baseUrl` like "http://127.0.0.1:8080", without a trailing slash.
    explicit CloudConnection(std::string baseUrl);
    // Stops the worker: work still queued runs with `cancelled` set, so every completion is
    // called exactly once. Waits for the call in progress, unless called from the worker itself.
    void Stop();
    ~CloudConnection();  // Stop
    CloudConnection(const CloudConnection&) = delete;
    CloudConnection& operator=(const CloudConnection&) = delete;

    using Job = std::function<void(bool cancelled)>;
    void Enqueue(Job job);
    // Only on the worker thread (inside a job).
    HttpReply Send(const HttpCall& call);

    // The secret that writes carry. Never logged.
    void SetToken(std::string token);
    bool HasToken() const;
    const std::string& BaseUrl() const { return baseUrl_; }

private:
    void Work();

    std::string baseUrl_;
    mutable std::mutex tokenMutex_;
    std::string token_;

    std::mutex queueMutex_;
    std::condition_variable queued_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::unique_ptr<curl::Connection> connection_;  // the worker's, kept so the server stays connected
    std::thread worker_;
};

}  // namespace pb
