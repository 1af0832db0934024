// Reads one HTTP/1.0 or 1.1 request from the bytes a connection has received so far, and
// refuses it as early as a limit is crossed: a head that grows past its cap is refused while
// it is still arriving, a body too large is refused from its Content-Length before it is read.
//
// Written here rather than taken from a library: none in Debian lets the caller cap the header
// count and answer the refusals this server owes (431, 414, 413) from the first bytes, and the
// subset of HTTP/1.1 the community clients use (no transfer codings, no absolute targets) is
// small enough to read strictly.
#pragma once

#include <cstddef>
#include <string_view>

#include "server/HttpRequest.h"

namespace pb::server {

class HttpRequestParser {
public:
    enum class Step { NeedMore, Ready, Refused };

    explicit HttpRequestParser(const HttpLimits& limits) : limits_(limits) {}

    // `received` starts where the request starts and holds everything received since; call
    // again with more bytes after NeedMore. The parser keeps its place between calls, so
    // each byte is looked at once.
    Step Parse(std::string_view received);

    // After Ready: the request, and how many bytes of `received` it took.
    HttpRequest& Request() { return request_; }
    size_t Consumed() const { return consumed_; }
    // After Refused: the status to answer and a short reason.
    int RefusalStatus() const { return refusalStatus_; }
    const char* RefusalReason() const { return refusalReason_; }
    // The head is read and the client waits for "100 Continue" before it sends the body.
    bool WaitsForContinue() const { return headRead_ && request_.expectContinue; }
    // Some bytes of a request have arrived (the deadline for the whole request runs).
    bool Started() const { return started_; }

    // Ready for the next request on the connection.
    void Reset();

private:
    Step Refuse(int status, const char* reason);
    // The head (request line and header lines) ends at `end`; false when it was refused.
    bool ReadHead(std::string_view head);
    bool ReadRequestLine(std::string_view line);
    bool ReadHeaderLine(std::string_view line);
    bool ApplyHeaders();

    HttpLimits limits_;
    HttpRequest request_;
    size_t skipped_ = 0;    // empty lines before the request line
    size_t lineStart_ = 0;  // where the line being scanned starts
    size_t scanned_ = 0;    // bytes looked at so far
    size_t lines_ = 0;      // complete lines of the head so far
    bool started_ = false;
    bool headRead_ = false;
    size_t headBytes_ = 0;
    size_t bodyBytes_ = 0;
    size_t consumed_ = 0;
    int refusalStatus_ = 0;
    const char* refusalReason_ = "";
};

}  // namespace pb::server
