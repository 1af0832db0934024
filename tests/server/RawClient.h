// A client that speaks to the server byte by byte over one TCP connection, for the requests no
// well-behaved HTTP library would send: trickled heads, floods of headers, broken text.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace pb::test {

struct RawResponse {
    int status = 0;
    std::string head;  // status line and headers
    std::string body;
    bool Closes() const;  // the server said Connection: close
};

class RawClient {
public:
    explicit RawClient(int port);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return fd_ >= 0; }
    // False once the server has closed or reset the connection.
    bool Send(const std::string& bytes);
    // The next response, waiting at most `patience`; none when the connection closed first.
    // `withBody` false: the answer to a HEAD, whose Content-Length names a body never sent.
    std::optional<RawResponse> Read(std::chrono::milliseconds patience = std::chrono::seconds(10), bool withBody = true);
    // Waits for the server to close the connection; false when it stays open that long.
    bool ClosedWithin(std::chrono::milliseconds patience);

private:
    // More bytes into buffer_; false on close, error or when the deadline passes.
    bool Fill(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    std::string buffer_;
};

}  // namespace pb::test
