// The web client: HTTP GET, asynchronous for the game loop and blocking (with a timeout) for
// the few places that must wait, and the network reachability status.
//
// An asynchronous GET runs on a worker thread and answers a handle the main loop polls, so a
// frame never waits on the network:
//
//     auto request = Platform().web->Get(url);
//     auto answered = [request] { return request->IsDone(); };
//     co_await WaitUntil(answered);
//     if (request->Result().error.empty()) Parse(request->Result().body);
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/HttpTransport.h"

namespace pb {

struct WebResult {
    // Empty when the request succeeded (a 2xx answer); otherwise what went wrong, as a line fit
    // for the log: "HTTP 404", "Couldn't connect to server", "Timeout was reached", ...
    std::string error;
    long status = 0;  // the HTTP status, 0 when no answer came
    std::string body;
};

// What a web GET made of a transport's answer: anything but a 2xx answer is an error.
inline WebResult WebResultOf(http::Answer answer) {
    WebResult result;
    result.status = answer.status;
    result.error = std::move(answer.error);
    if (result.error.empty() && (answer.status < 200 || answer.status >= 300))
        result.error = "HTTP " + std::to_string(answer.status);
    result.body = std::move(answer.body);
    return result;
}

// One asynchronous request. The worker fills the result and then marks it done; the main loop
// reads the result only once IsDone() says so.
class WebRequest {
public:
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    const WebResult& Result() const { return result_; }

    // For the backend's worker.
    void Complete(WebResult result) {
        result_ = std::move(result);
        done_.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> done_{false};
    WebResult result_;
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class WebClient {
public:
    virtual ~WebClient() = default;

    virtual std::shared_ptr<WebRequest> Get(const std::string& url) = 0;
    // Waits at most timeoutSeconds for the whole answer.
    virtual WebResult GetBlocking(const std::string& url, double timeoutSeconds) = 0;
    virtual NetworkReachability Reachability() = 0;
};

}  // namespace pb
