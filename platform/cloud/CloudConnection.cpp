/*
 * Runs queued cloud calls one after another and joins their co_awaits to the transport's
 * callbacks. Enqueue posts RunNext when the queue is idle, RunNext starts one coroutine, and its
 * end calls Finished, which posts the next. Send suspends a call until the transport's answer has
 * become an HttpReply. Once stopping_ is set, calls not yet started run with cancelled set,
 * whether they were queued before or after.
 */
#include "platform/cloud/CloudConnection.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace pb {
namespace {

// The server's own words for a refusal, or the status when it gave none.
std::string ErrorText(long status, const std::string& body) {
    // Parsing without exceptions turns a body that is not JSON into a value that is no object.
    // Status 403 with {"error":"no"} gives "no (403)", and any other body gives "HTTP status 403".
    auto parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_string())
        return parsed["error"].get<std::string>() + " (" + std::to_string(status) + ")";
    return "HTTP status " + std::to_string(status);
}

}  // namespace

// After this returns the coroutine goes on to final_suspend, so finished still runs and the queue
// moves on.
void CloudTask::promise_type::unhandled_exception() {
    // A call that throws ends there; its completion is the call's own business, so one line says so.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A cloud call failed: ") + e.what());
    } catch (...) {
        Log::Error("A cloud call failed");
    }
}

void CloudTask::Start(std::function<void()> finished) {
    // Emptying handle_ keeps the task's destructor from destroying a frame that now destroys
    // itself. The frame may be gone when resume returns, so nothing may use it after that.
    Handle handle = std::exchange(handle_, {});
    handle.promise().finished = std::move(finished);
    handle.resume();
}

// Where the transport's answer meets the call waiting for it.
struct CloudConnection::Exchange {
    // Each side sets this with exchange(true). The one that gets false leaves the rest to the
    // other; the one that gets true continues the call, with handle and reply both in place.
    std::atomic<bool> oneSideArrived{false};
    std::coroutine_handle<> handle;
    HttpReply reply;
};

CloudConnection::CloudConnection(std::string baseUrl, std::shared_ptr<http::Transport> transport)
    : baseUrl_(std::move(baseUrl)), transport_(std::move(transport)) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

CloudConnection::~CloudConnection() { Stop(); }

void CloudConnection::Stop() {
    {
        std::lock_guard lock(queueMutex_);
        if (stopping_ && jobs_.empty()) return;
        // Set before the transport stops, so that a call ending there makes Finished post no
        // successor.
        stopping_ = true;
    }
    // The call in progress ends now, its requests answered with an error.
    transport_->Stop();
    // What was still queued is told it was cancelled, here.
    for (;;) {
        Job job;
        {
            std::lock_guard lock(queueMutex_);
            if (jobs_.empty()) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs outside the lock, because a completion may call Enqueue, which takes the same
        // mutex. No finished callback is passed, since this loop does the advancing.
        job(true).Start({});
    }
}

void CloudConnection::Enqueue(Job job) {
    {
        std::lock_guard lock(queueMutex_);
        if (!stopping_) {
            jobs_.push_back(std::move(job));
            // running_ stays true until the queue is found empty, so there is never more than one
            // RunNext on its way.
            if (running_) return;
            running_ = true;
            transport_->Post([this] { RunNext(); });
            return;
        }
    }
    // After Stop the job runs as cancelled on the caller's thread, before Enqueue returns.
    job(true).Start({});
}

void CloudConnection::RunNext() {
    Job job;
    bool cancelled;
    {
        std::lock_guard lock(queueMutex_);
        if (jobs_.empty()) {
            running_ = false;
            return;
        }
        job = std::move(jobs_.front());
        jobs_.pop_front();
        cancelled = stopping_;
    }
    // The job dies when this function returns, while its coroutine may still be suspended; the
    // coroutine must therefore not refer to the job's captures.
    job(cancelled).Start([this] { Finished(); });
}

void CloudConnection::Finished() {
    std::lock_guard lock(queueMutex_);
    if (jobs_.empty() || stopping_) {
        running_ = false;
        return;
    }
    // Posted, not called: RunNext locks the mutex held here, and a long queue would otherwise nest
    // one call inside another.
    transport_->Post([this] { RunNext(); });
}

void CloudConnection::SetToken(std::string token) {
    std::lock_guard lock(tokenMutex_);
    token_ = std::move(token);
}

bool CloudConnection::HasToken() const {
    std::lock_guard lock(tokenMutex_);
    return !token_.empty();
}

http::Request CloudConnection::RequestOf(const HttpCall& call) const {
    http::Request request;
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
    return request;
}

// Leaves error empty exactly when the reply is Ok. A transport failure keeps status 0, while a
// refusal keeps its body and ETag, which a transaction needs after a 412.
HttpReply CloudConnection::ReplyOf(http::Answer answer) {
    HttpReply reply;
    reply.error = std::move(answer.error);
    if (!reply.error.empty()) return reply;
    reply.status = answer.status;
    reply.body = std::move(answer.body);
    reply.etag = std::move(answer.etag);
    if (!reply.Ok()) reply.error = ErrorText(reply.status, reply.body);
    return reply;
}

CloudConnection::SendAwaiter CloudConnection::Send(const HttpCall& call) { return SendAwaiter(*transport_, RequestOf(call)); }

CloudConnection::PauseAwaiter CloudConnection::Pause(double seconds) { return PauseAwaiter(*transport_, seconds); }

CloudConnection::SendAwaiter::SendAwaiter(http::Transport& transport, http::Request request)
    : transport_(transport), request_(std::move(request)), exchange_(std::make_shared<Exchange>()) {}

bool CloudConnection::SendAwaiter::await_suspend(std::coroutine_handle<> handle) {
    // Stored before Send, since the answer may arrive inside Send or on another thread. Returning
    // true below leaves the call suspended; false lets it go on at once.
    exchange_->handle = handle;
    transport_.Send(std::move(request_), [exchange = exchange_](http::Answer answer) {
        exchange->reply = ReplyOf(std::move(answer));
        if (exchange->oneSideArrived.exchange(true)) exchange->handle.resume();
    });
    // Answered already (a transport that blocks): the call goes on without suspending.
    return !exchange_->oneSideArrived.exchange(true);
}

HttpReply CloudConnection::SendAwaiter::await_resume() { return std::move(exchange_->reply); }

}  // namespace pb
