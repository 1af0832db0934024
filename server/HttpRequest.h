// One HTTP/1.x request as the server's front reads it off a connection, and the limits a request
// must keep before the server spends anything more on it. Every limit of the transport lives
// here, in one place.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pb::server {

struct HttpLimits {
    // The request line and every header line together; a longer head is answered 431.
    size_t maxHeadBytes = 16 * 1024;
    // Header lines; one more is answered 431 before the rest is read.
    size_t maxHeaders = 100;
    // The request target; a longer one is answered 414.
    size_t maxTargetBytes = 8 * 1024;
    // A body beyond this is answered 413 from its Content-Length, before it is read.
    size_t maxBodyBytes = 16 * 1024;

    // From the first byte of a request to its last: a client that trickles its request in
    // (a header line every few seconds) is answered 408 and let go.
    std::chrono::milliseconds requestDeadline{10'000};
    // A kept-alive connection with no request in flight is closed after this.
    std::chrono::milliseconds idleTimeout{60'000};
    // A client that reads none of its answer for this long is dropped.
    std::chrono::milliseconds writeTimeout{30'000};
    // After a refusal the server reads and drops what the client still sends, for at most
    // this long, so the refusal reaches it instead of a connection reset.
    std::chrono::milliseconds lingerTime{2'000};
    // Connections open at once. Beyond it new connections wait in the listen queue while the
    // longest idle kept-alive connections are closed to make room; requests in progress are
    // never cut short for a newcomer.
    size_t maxConnections = 10'000;
};

struct HttpRequest {
    std::string method;
    std::string target;  // as sent: "/v1/db/levels?orderBy=%22numberOfPlays%22"
    int minorVersion = 1;
    // Names in lower case, values without surrounding blanks, in the order sent.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool keepAlive = true;
    bool expectContinue = false;

    // The first header of that (lower-case) name, or null.
    const std::string* Header(std::string_view lowerName) const {
        for (const auto& [name, value] : headers)
            if (name == lowerName) return &value;
        return nullptr;
    }
};

}  // namespace pb::server
