// The web client on the game's HTTP transport (CurlTransport.h; the protocol, time and size
// limits are those of platform/HttpTransport.h). Each asynchronous GET runs on its own worker
// thread; destroying the client cancels what is still running and waits for the workers.
#pragma once

#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Web.h"
#include "platform/curl/CurlTransport.h"

namespace pb {

class CurlWebClient : public WebClient {
public:
    // requestTimeoutSeconds bounds a whole asynchronous request, connection included; the
    // transport's own bound is the most it can be.
    explicit CurlWebClient(double requestTimeoutSeconds = http::REQUEST_TIMEOUT_SECONDS);
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    std::shared_ptr<WebRequest> Get(const std::string& url) override;
    WebResult GetBlocking(const std::string& url, double timeoutSeconds) override;
    NetworkReachability Reachability() override;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void ReapFinished();

    double requestTimeout_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::mutex mutex_;
    std::list<Worker> workers_;
};

// Creates the client and installs it as Platform().web; the caller keeps it alive.
std::unique_ptr<CurlWebClient> InstallWebClient();

}  // namespace pb
