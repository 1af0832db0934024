#include "platform/cloud/CloudConnection.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/curl/CurlTransport.h"

namespace pb {
namespace {

// The server's own words for a refusal, or the status when it gave none.
std::string ErrorText(long status, const std::string& body) {
    auto parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_string())
        return parsed["error"].get<std::string>() + " (" + std::to_string(status) + ")";
    return "HTTP status " + std::to_string(status);
}

}  // namespace

CloudConnection::CloudConnection(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {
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
    connection_ = std::make_unique<curl::Connection>();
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
    connection_.reset();
}

void CloudConnection::SetToken(std::string token) {
    std::lock_guard lock(tokenMutex_);
    token_ = std::move(token);
}

bool CloudConnection::HasToken() const {
    std::lock_guard lock(tokenMutex_);
    return !token_.empty();
}

HttpReply CloudConnection::Send(const HttpCall& call) {
    HttpReply reply;
    if (!connection_) {
        reply.error = "no HTTP client";
        return reply;
    }
    curl::Request request;
    request.method = call.method;
    request.url = baseUrl_ + call.path;
    request.body = call.body;
    request.headers.push_back("Content-Type: application/json");
    // No "100 Continue" round trip before a body: the server answers at once anyway.
    request.headers.push_back("Expect:");
    if (call.withToken) {
        std::lock_guard lock(tokenMutex_);
        request.headers.push_back("Authorization: Bearer " + token_);
    }
    if (!call.ifMatch.empty()) request.headers.push_back("If-Match: " + call.ifMatch);

    curl::Answer answer = connection_->Send(request);
    reply.error = std::move(answer.error);
    if (!reply.error.empty()) return reply;
    reply.status = answer.status;
    reply.body = std::move(answer.body);
    reply.etag = std::move(answer.etag);
    if (!reply.Ok()) reply.error = ErrorText(reply.status, reply.body);
    return reply;
}

}  // namespace pb
