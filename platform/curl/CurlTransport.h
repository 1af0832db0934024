// The game's one HTTP transport, on libcurl: the web client (CurlWebClient) and the cloud client
// (platform/cloud) both send through it. The limits every request keeps live here and nowhere
// else: only http and https, for the address and for every redirect; at most MAXIMUM_REDIRECTS
// redirects, and only for a request that follows them; a bound on connecting and on the whole
// request; and a cap on the answer's size. So an address from a setting or a server can reach
// neither files nor other schemes, cannot hold a worker for ever and cannot fill memory.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace pb::curl {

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

// One easy handle kept from request to request, so that the connection to a server stays open
// between them. One thread at a time.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Answer Send(const Request& request);

private:
    void* curl_ = nullptr;
};

// A request on a handle of its own.
Answer Send(const Request& request);

// Percent-escapes one path part or query value.
std::string Escape(const std::string& text);

}  // namespace pb::curl
