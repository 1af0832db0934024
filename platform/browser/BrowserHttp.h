// The game's HTTP transport in a web page, on the browser's own fetch(): the limits are those of
// platform/HttpTransport.h (only http and https, the bounds on a request and the cap on the
// answer, enforced while it is read); what a page cannot ask for, the browser decides: it picks
// the connections, refuses what its same-origin rules refuse, and follows the redirects of a
// request that follows them (up to its own limit), where curl would stop at MAXIMUM_REDIRECTS.
// Everything runs on the page's main thread: an answer comes back between two frames.
#pragma once

#include <map>
#include <memory>

#include "platform/HttpTransport.h"
#include "platform/Web.h"

namespace pb {

class FetchTransport : public http::Transport {
public:
    FetchTransport();
    ~FetchTransport() override;  // Stop
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    // Answers at once only what never reaches the network (an address off the web, a stopped
    // transport); everything else later, from the browser's event loop.
    void Send(http::Request request, std::function<void(http::Answer)> done) override;
    void Post(std::function<void()> work, double delaySeconds = 0) override;
    void Stop() override;

    // For the page's script: the answer of request `id` (the body and texts are the caller's).
    static void Answered(int id, http::Answer answer);

private:
    struct Timer;
    static void Fire(void* timer);

    bool stopped_ = false;
    std::map<int, std::function<void(http::Answer)>> inFlight_;  // by request id
    std::map<Timer*, long> timers_;                               // posted work not run yet
};

// The web client of a page: GETs through a FetchTransport, the blocking GET (the connectivity
// probe) through a synchronous request, which a browser still allows for text on the main
// thread, and reachability from the browser's own online flag.
class BrowserWebClient : public WebClient {
public:
    BrowserWebClient();
    ~BrowserWebClient() override;

    std::shared_ptr<WebRequest> Get(const std::string& url) override;
    WebResult GetBlocking(const std::string& url, double timeoutSeconds) override;
    NetworkReachability Reachability() override;

private:
    FetchTransport transport_;
};

}  // namespace pb
