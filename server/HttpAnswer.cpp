/*
 * Builds an answer's head and body as immutable shared strings, and decides whether the copy a
 * client already holds still matches. Error and NotModified both go through Make, so the special
 * cases of a 304 and of an empty body are settled in one place. The head is left without its
 * closing blank line for the connection to finish.
 */
#include "server/HttpAnswer.h"

#include <nlohmann/json.hpp>

namespace pb::server {

const char* HttpStatusText(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 201: return "Created";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 412: return "Precondition Failed";
        case 413: return "Content Too Large";
        case 414: return "URI Too Long";
        case 417: return "Expectation Failed";
        case 428: return "Precondition Required";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        case 505: return "HTTP Version Not Supported";
    }
    // A status without a case ends here, so the result is never null and Make can append it
    // unchecked.
    return "Unknown";
}

HttpAnswer HttpAnswer::Make(int status, std::string_view contentType, std::string body, std::string_view etag,
                            std::string_view headers) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + HttpStatusText(status) + "\r\n";
    if (status != 304) {
        head += "Content-Type: ";
        head += contentType;
        // The size must be read before body is moved from below. An empty body still announces
        // length 0, so a client on a kept-alive connection does not wait for one.
        head += "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    }
    if (!etag.empty()) {
        head += "ETag: ";
        head += etag;
        head += "\r\n";
    }
    head += headers;
    HttpAnswer answer;
    answer.status = status;
    answer.head = std::make_shared<const std::string>(std::move(head));
    if (status != 304 && !body.empty()) answer.body = std::make_shared<const std::string>(std::move(body));
    return answer;
}

HttpAnswer HttpAnswer::Error(int status, std::string_view reason) {
    return Make(status, "application/json", nlohmann::json{{"error", reason}}.dump());
}

HttpAnswer HttpAnswer::NotModified(std::string_view etag) { return Make(304, "", "", etag); }

bool IfNoneMatchHits(std::string_view ifNoneMatch, std::string_view etag) {
    // Without an ETag there is nothing to match, so not even "*" hits.
    if (etag.empty()) return false;
    // The comparison is the weak one: W/"x" matches "x".
    std::string_view strong = etag.substr(0, 2) == "W/" ? etag.substr(2) : etag;
    // For the header "a", W/"b" and the ETag W/"b", the first round compares "a" and fails; the
    // second trims the blank, drops W/ and hits.
    std::string_view rest = ifNoneMatch;
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string_view tag = rest.substr(0, comma);
        while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t')) tag.remove_prefix(1);
        while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) tag.remove_suffix(1);
        if (tag == "*") return true;
        if (tag.substr(0, 2) == "W/") tag.remove_prefix(2);
        if (tag == strong) return true;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return false;
}

}  // namespace pb::server
