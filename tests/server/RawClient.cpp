/*
 * Speaks HTTP/1.1 to the local server over a plain blocking socket, sending exactly the bytes a
 * test gives. What arrives gathers in buffer_, which Read and ClosedWithin both fill. Read cuts
 * one response off its front and leaves the rest for the next Read, so answers come out in the
 * order they arrived.
 */
#include "tests/server/RawClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pb::test {

// The head keeps the line break after its last header, so the pattern matches even when this
// header comes last.
bool RawResponse::Closes() const {
    std::string lower = head;
    for (auto& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("\r\nconnection: close\r\n") != std::string::npos;
}

RawClient::RawClient(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

RawClient::~RawClient() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawClient::Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}

bool RawClient::Fill(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // Recomputed on each turn, so an interrupted wait does not extend the deadline. Less than
        // a millisecond left rounds down to 0 and counts as passed.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd watched{fd_, POLLIN, 0};
        int ready = ::poll(&watched, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char chunk[65536];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buffer_.append(chunk, size_t(n));
        return true;
    }
}

std::optional<RawResponse> RawClient::Read(std::chrono::milliseconds patience, bool withBody) {
    auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        size_t end = buffer_.find("\r\n\r\n");
        if (end != std::string::npos) {
            RawResponse response;
            response.head = buffer_.substr(0, end + 2);
            // "HTTP/1.1 " is nine characters, so for "HTTP/1.1 200 OK" the number is read from
            // "200 OK".
            response.status = std::atoi(response.head.c_str() + 9);
            size_t length = 0;
            std::string lower = response.head;
            for (auto& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
            if (auto at = lower.find("\r\ncontent-length:"); withBody && at != std::string::npos)
                length = size_t(std::atoll(lower.c_str() + at + 17));
            // With the blank line found at 100 and a length of 5, the response ends at byte 109.
            // One deadline covers head and body together.
            while (buffer_.size() < end + 4 + length)
                if (!Fill(deadline)) return std::nullopt;
            response.body = buffer_.substr(end + 4, length);
            buffer_.erase(0, end + 4 + length);
            return response;
        }
        if (!Fill(deadline)) return std::nullopt;
    }
}

bool RawClient::ClosedWithin(std::chrono::milliseconds patience) {
    auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd watched{fd_, POLLIN, 0};
        if (::poll(&watched, 1, int(left.count())) <= 0) continue;
        char chunk[65536];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return true;
        // Data that comes before the close is kept, so a later Read can still return it.
        if (n > 0) buffer_.append(chunk, size_t(n));
    }
}

}  // namespace pb::test
