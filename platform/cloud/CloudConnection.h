// The line to the community server that the cloud database and the sign-in share: its address,
// the player's bearer token, and one queue of calls, each a coroutine that runs after the one
// before it has ended, on the thread of the HTTP transport it was given (a worker on the
// desktop, the browser's main loop in a page). Inside a call the work reads as a sequence:
//
//     CloudTask Lookup(std::string path, ReadCompletion done, bool cancelled) {
//         HttpCall call("GET", path);
//         HttpReply reply = co_await connection_->Send(call);
//         ...
//     }
//
// A call's parameters are its own copies (a coroutine keeps them in its frame), and a call made
// in place is named before the co_await (see the README on gcc 12 and temporaries there).
#pragma once

#include <atomic>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/HttpTransport.h"

namespace pb {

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

// One call of the queue: started by the connection, destroying itself when it has run to its end.
class CloudTask {
public:
    struct promise_type {
        std::function<void()> finished;  // set by the connection before the first resume
        CloudTask get_return_object() { return CloudTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Finish {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> handle) noexcept {
                auto finished = std::move(handle.promise().finished);
                handle.destroy();
                if (finished) finished();
            }
            void await_resume() noexcept {}
        };
        Finish final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    CloudTask(CloudTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    CloudTask& operator=(CloudTask&&) = delete;
    ~CloudTask() {
        if (handle_) handle_.destroy();  // never started
    }
    // Starts the call; `finished` runs once it has ended. The task object may go at once.
    void Start(std::function<void()> finished);

private:
    explicit CloudTask(Handle handle) : handle_(handle) {}
    Handle handle_;
};

class CloudConnection {
public:
    // `baseUrl` like "http://127.0.0.1:8080", without a trailing slash.
    CloudConnection(std::string baseUrl, std::shared_ptr<http::Transport> transport);
    // Stops the transport (a call in flight ends with an error) and runs every call still
    // queued with `cancelled` set, so every completion is called exactly once. Waits for the
    // call in progress, unless called from the transport's thread.
    void Stop();
    ~CloudConnection();  // Stop
    CloudConnection(const CloudConnection&) = delete;
    CloudConnection& operator=(const CloudConnection&) = delete;

    // Makes the call's coroutine, with `cancelled` set when the connection stopped first.
    using Job = std::function<CloudTask(bool cancelled)>;
    void Enqueue(Job job);

    class SendAwaiter;
    class PauseAwaiter;
    // Only inside a call: co_await Send(call) gives the reply; co_await Pause(s) waits s seconds.
    SendAwaiter Send(const HttpCall& call);
    PauseAwaiter Pause(double seconds);

    // The secret that writes carry. Never logged.
    void SetToken(std::string token);
    bool HasToken() const;
    const std::string& BaseUrl() const { return baseUrl_; }

private:
    struct Exchange;
    void RunNext();
    void Finished();
    http::Request RequestOf(const HttpCall& call) const;
    static HttpReply ReplyOf(http::Answer answer);

    std::string baseUrl_;
    std::shared_ptr<http::Transport> transport_;
    mutable std::mutex tokenMutex_;
    std::string token_;

    std::mutex queueMutex_;
    std::deque<Job> jobs_;
    bool running_ = false;  // a call has started and not ended yet
    bool stopping_ = false;
};

// Resumes its call with the reply once the transport has answered: at once on a transport that
// blocks, later on one that does not. Whichever of the two sides comes second continues.
class CloudConnection::SendAwaiter {
public:
    SendAwaiter(http::Transport& transport, http::Request request);
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle);
    HttpReply await_resume();

private:
    http::Transport& transport_;
    http::Request request_;
    std::shared_ptr<Exchange> exchange_;
};

class CloudConnection::PauseAwaiter {
public:
    PauseAwaiter(http::Transport& transport, double seconds) : transport_(transport), seconds_(seconds) {}
    bool await_ready() const noexcept { return seconds_ <= 0; }
    void await_suspend(std::coroutine_handle<> handle) {
        transport_.Post([handle]() mutable { handle.resume(); }, seconds_);
    }
    void await_resume() const noexcept {}

private:
    http::Transport& transport_;
    double seconds_;
};

}  // namespace pb
