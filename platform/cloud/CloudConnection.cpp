#include "platform/cloud/CloudConnection.h"

#include <curl/curl.h>

#include <mutex>
#include <nlohmann/json.hpp>

namespace pb {
namespace {

size_t CollectBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

size_t CollectHeader(char* data, size_t size, size_t count, void* target) {
    std::string line(data, size * count);
    const std::string name = "etag:";
    if (line.size() > name.size()) {
        std::string head = line.substr(0, name.size());
        for (auto& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (head == name) {
            std::string value = line.substr(name.size());
            auto first = value.find_first_not_of(" \t");
            auto last = value.find_last_not_of(" \t\r\n");
            *static_cast<std::string*>(target) = first == std::string::npos ? "" : value.substr(first, last - first + 1);
        }
    }
    return size * count;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The server's own words for a refusal, or the status when it gave none.
std::string ErrorText(long status, const std::string& body) {
    auto parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_string())
        return parsed["error"].get<std::string>() + " (" + std::to_string(status) + ")";
    return "HTTP status " + std::to_string(status);
}

}  // namespace

CloudConnection::CloudConnection(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {
    InitCurlOnce();
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
    worker_ = std::thread([this] { Work(); });
}

void CloudConnection::Stop() {
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

CloudConnection::~CloudConnection() {
    Stop();
    // Destroyed by a completion on the worker itself: the worker ends on its own after that job.
    if (worker_.joinable()) worker_.detach();
}

void CloudConnection::Enqueue(Job job) {
    {
        std::lock_guard lock(queueMutex_);
        if (!stopping_) {
            jobs_.push_back(std::move(job));
            queued_.notify_one();
            return;
        }
    }
    job(true);
}

void CloudConnection::Work() {
    curl_ = curl_easy_init();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(queueMutex_);
            queued_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        bool cancelled;
        {
            std::lock_guard lock(queueMutex_);
            cancelled = stopping_;
        }
        job(cancelled);
    }
    curl_easy_cleanup(static_cast<CURL*>(curl_));
    curl_ = nullptr;
}

void CloudConnection::SetToken(std::string token) {
    std::lock_guard lock(tokenMutex_);
    token_ = std::move(token);
}

bool CloudConnection::HasToken() const {
    std::lock_guard lock(tokenMutex_);
    return !token_.empty();
}

std::string CloudConnection::Escape(const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.data(), int(text.size()));
    std::string result = escaped ? escaped : "";
    curl_free(escaped);
    return result;
}

HttpReply CloudConnection::Send(const HttpCall& call) {
    HttpReply reply;
    auto* curl = static_cast<CURL*>(curl_);
    if (!curl) {
        reply.error = "no HTTP client";
        return reply;
    }
    curl_easy_reset(curl);
    std::string url = baseUrl_ + call.path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 15000L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.etag);

    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    // No "100 Continue" round trip before a body: the server answers at once anyway.
    headers = curl_slist_append(headers, "Expect:");
    if (call.withToken) {
        std::lock_guard lock(tokenMutex_);
        headers = curl_slist_append(headers, ("Authorization: Bearer " + token_).c_str());
    }
    if (!call.ifMatch.empty()) headers = curl_slist_append(headers, ("If-Match: " + call.ifMatch).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    if (call.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, call.method.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, call.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(call.body.size()));
    }

    CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    if (code != CURLE_OK) {
        reply.error = curl_easy_strerror(code);
        return reply;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    if (!reply.Ok()) reply.error = ErrorText(reply.status, reply.body);
    return reply;
}

}  // namespace pb
