// The game's HTTP transport: what a request is, what comes back, and the limits every request
// keeps, whichever backend carries it (platform/curl on the desktop, platform/browser in a web
// page). The web client (platform/Web.h) and the cloud client (platform/cloud) both send through
// a Transport, and every limit lives here and nowhere else: only http and https, for the address
// and for every redirect; at most MAXIMUM_REDIRECTS redirects, and only for a request that
// follows them; a bound on connecting and on the whole request; and a cap on the answer's size.
// So an address from a setting or a server can reach neither files nor other schemes, cannot
// hold a request for ever and cannot fill memory.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pb::http {

inline constexpr double CONNECT_TIMEOUT_SECONDS = 15;
inline constexpr double REQUEST_TIMEOUT_SECONDS = 60;
inline constexpr long MAXIMUM_REDIRECTS = 5;
// Answers larger than this are cut off with an error.
inline constexpr size_t MAXIMUM_ANSWER_BYTES = 32u << 20;

struct Request {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;                  // sent with every method but GET
    bool followRedirects = false;
    // A request that must be over sooner than the transport's own bound asks for less; it never
    // gets more.
    double timeoutSeconds = REQUEST_TIMEOUT_SECONDS;
    // Set from another thread to give up; the request then ends with an error.
    const std::atomic<bool>* cancel = nullptr;
};

struct Answer {
    long status = 0;    // the HTTP status, 0 when no whole answer came
    std::string error;  // empty when a whole answer came, whatever its status; else what went wrong
    std::string body;
    std::string etag;   // the answer's ETag header, when it has one
};

// Whether a request may go to this address: an http or https one.
bool IsWebAddress(std::string_view url);
// The bound on the whole of this request, in seconds: what it asked for, at most the transport's.
double TimeoutOf(const Request& request);
// The error of an answer cut off at the cap.
std::string TooLargeError();
// The answer of a request to an address that is not on the web.
Answer NotOnTheWeb();
// Percent-escapes one path part or query value (everything but letters, digits and "-._~").
std::string Escape(std::string_view text);

// Carries requests, one after another or side by side, on a thread of its own: a worker, or a
// browser's main loop. The cloud client runs its calls through one.
class Transport {
public:
    virtual ~Transport() = default;
    // Sends one request. `done` gets the answer exactly once, on the transport's thread; a
    // transport that blocks answers before Send returns.
    virtual void Send(Request request, std::function<void(Answer)> done) = 0;
    // Runs `work` on the transport's thread, after `delaySeconds`.
    virtual void Post(std::function<void()> work, double delaySeconds = 0) = 0;
    // Ends the requests in flight with an error (their `done` runs before Stop returns) and runs
    // no later work; waits for work running on the transport's thread unless called from it.
    virtual void Stop() = 0;
};

}  // namespace pb::http
