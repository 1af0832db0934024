#include "platform/curl/CurlWebClient.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "platform/Platform.h"

namespace pb {

namespace {

struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > CurlWebClient::kMaximumBody) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;  // non-zero aborts
}

WebResult Fetch(const std::string& url, double timeoutSeconds, const std::atomic<bool>* cancel) {
    WebResult result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.error = "Could not start a web request";
        return result;
    }
    Transfer transfer;
    transfer.cancel = cancel;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Only the web: an address from a setting or a server must not reach files or other schemes.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(timeoutSeconds * 1000));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(std::min(timeoutSeconds, 15.0) * 1000));
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_USERAGENT, "pushball");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    if (transfer.tooLarge)
        result.error = "The answer is larger than " + std::to_string(CurlWebClient::kMaximumBody) + " bytes";
    else if (code != CURLE_OK)
        result.error = curl_easy_strerror(code);
    else if (result.status < 200 || result.status >= 300)
        result.error = "HTTP " + std::to_string(result.status);
    result.body = std::move(transfer.body);
    return result;
}

}  // namespace

CurlWebClient::CurlWebClient(double requestTimeoutSeconds)
    : requestTimeout_(requestTimeoutSeconds), cancel_(std::make_shared<std::atomic<bool>>(false)) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlWebClient::~CurlWebClient() {
    cancel_->store(true);
    std::lock_guard lock(mutex_);
    for (auto& worker : workers_) worker.thread.join();
}

std::shared_ptr<WebRequest> CurlWebClient::Get(const std::string& url) {
    auto request = std::make_shared<WebRequest>();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(mutex_);
    ReapFinished();
    workers_.push_back({std::thread([url, request, finished, cancel = cancel_, timeout = requestTimeout_] {
                            request->Complete(Fetch(url, timeout, cancel.get()));
                            finished->store(true);
                        }),
                        finished});
    return request;
}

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
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if (a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK))
            up = true;
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::unique_ptr<CurlWebClient> InstallWebClient() {
    auto client = std::make_unique<CurlWebClient>();
    Platform().web = client.get();
    return client;
}

}  // namespace pb
