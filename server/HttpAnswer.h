// An HTTP answer as bytes ready for the socket: the status line and header lines in one shared
// buffer, the body in another. A cached answer is made once and written to every connection
// that asks for it; only the Date and Connection lines are added per request.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pb::server {

struct HttpAnswer {
    // "HTTP/1.1 200 OK\r\n" and the header lines, each ending in CRLF, without Date, Connection
    // and the blank line that closes the head.
    std::shared_ptr<const std::string> head;
    std::shared_ptr<const std::string> body;  // null for none
    int status = 0;

    // `etag` empty: no ETag line. A 304 gets no body and no Content-Length. `headers`: more
    // header lines, each ending in CRLF.
    static HttpAnswer Make(int status, std::string_view contentType, std::string body, std::string_view etag = {},
                           std::string_view headers = {});
    // {"error": reason} with its status.
    static HttpAnswer Error(int status, std::string_view reason);
    // 304 Not Modified for an entity with this ETag.
    static HttpAnswer NotModified(std::string_view etag);
};

const char* HttpStatusText(int status);

// Whether an If-None-Match header value names this ETag ("*", or a list of tags, weak or not).
bool IfNoneMatchHits(std::string_view ifNoneMatch, std::string_view etag);

}  // namespace pb::server
