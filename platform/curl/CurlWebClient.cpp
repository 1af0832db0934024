/*
 * Fetches web addresses with curl, giving each Get a thread of its own and running GetBlocking on
 * the caller's. All of them watch one shared cancel flag, which the destructor raises before
 * joining the threads. Finished threads are collected at the next Get.
 */
#include "platform/curl/CurlWebClient.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "platform/Platform.h"
#include "platform/curl/CurlTransport.h"

namespace pb {

namespace {

WebResult Fetch(const std::string& url, double timeoutSeconds, const std::atomic<bool>* cancel) {
    http::Request request;
    request.url = url;
    request.followRedirects = true;
    request.timeoutSeconds = timeoutSeconds;
    request.cancel = cancel;
    return WebResultOf(curl::Send(request));
}

}  // namespace

CurlWebClient::CurlWebClient(double requestTimeoutSeconds)
    : requestTimeout_(requestTimeoutSeconds), cancel_(std::make_shared<std::atomic<bool>>(false)) {}

CurlWebClient::~CurlWebClient() {
    cancel_->store(true);
    // The flag is raised first so that the joins wait for aborted transfers, not for full
    // timeouts.
    std::lock_guard lock(mutex_);
    for (auto& worker : workers_) worker.thread.join();
}

std::shared_ptr<WebRequest> CurlWebClient::Get(const std::string& url) {
    auto request = std::make_shared<WebRequest>();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(mutex_);
    ReapFinished();
    // The thread captures copies and no this. It sets finished last, after the result is
    // delivered, so joining a thread marked finished hardly waits.
    workers_.push_back({std::thread([url, request, finished, cancel = cancel_, timeout = requestTimeout_] {
                            request->Complete(Fetch(url, timeout, cancel.get()));
                            finished->store(true);
                        }),
                        finished});
    return request;
}

// The caller must hold mutex_. A thread has to be joined before its erase, because destroying a
// joinable std::thread terminates the program.
void CurlWebClient::ReapFinished() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->finished->load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

WebResult CurlWebClient::GetBlocking(const std::string& url, double timeoutSeconds) {
    return Fetch(url, timeoutSeconds, cancel_.get());
}

NetworkReachability CurlWebClient::Reachability() {
    // A desktop has no carrier network: reachable when any interface other than loopback is up.
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    // An interface without an address does not count. This shows a usable link, not that any
    // server answers.
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if (a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK))
            up = true;
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

// The platform gets a plain pointer while the caller owns the client, so the caller must keep it
// alive for as long as Platform().web is used.
std::unique_ptr<CurlWebClient> InstallWebClient() {
    auto client = std::make_unique<CurlWebClient>();
    Platform().web = client.get();
    return client;
}

}  // namespace pb
