/*
 * Turns a growing buffer of received bytes into one checked request, or into a status and reason
 * for refusing it. Parse takes complete lines off the buffer, hands the first to ReadRequestLine
 * and later ones to ReadHeaderLine, and at the blank line lets ApplyHeaders work out the body
 * length and connection options. The saved positions are offsets into the buffer, so its start
 * must not move between calls until Reset. A refusal is final until then too.
 */
#include "server/HttpRequestParser.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace pb::server {
namespace {

// Room beside the target on the request line: the method, two spaces and "HTTP/1.1".
constexpr size_t REQUEST_LINE_SLACK = 32;

bool IsTokenChar(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(char(c)) != std::string_view::npos;
}

// The name before a header's colon is checked here as well, so "Host : x" is refused for its
// blank.
bool IsToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return IsTokenChar(c); });
}

// Tab, space, visible characters and bytes above ASCII; never NUL, CR, LF or another control.
bool IsFieldValue(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) {
        // Where char is signed, bytes above ASCII would be negative and fail the comparison with
        // 0x20; the cast prevents that.
        auto c = static_cast<unsigned char>(ch);
        return c == '\t' || (c >= 0x20 && c != 0x7f);
    });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (auto& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower;
}

}  // namespace

void HttpRequestParser::Reset() {
    request_ = HttpRequest();
    skipped_ = lineStart_ = scanned_ = lines_ = 0;
    started_ = headRead_ = false;
    headBytes_ = bodyBytes_ = consumed_ = 0;
    refusalStatus_ = 0;
    refusalReason_ = "";
}

// The reason is kept as a bare pointer, so it must outlive the parser's use of it; the callers
// here pass literals.
HttpRequestParser::Step HttpRequestParser::Refuse(int status, const char* reason) {
    refusalStatus_ = status;
    refusalReason_ = reason;
    return Step::Refused;
}

HttpRequestParser::Step HttpRequestParser::Parse(std::string_view received) {
    if (refusalStatus_) return Step::Refused;
    while (!headRead_ && scanned_ < received.size()) {
        if (!started_) {
            // Empty lines before a request are allowed (some clients send one after a body).
            char c = received[scanned_];
            if (c == '\n' || c == '\r') {
                // scanned_ stays on the carriage return, so the next call sees it again together
                // with the byte that follows.
                if (c == '\r' && scanned_ + 1 >= received.size()) return Step::NeedMore;
                if (c == '\r' && received[scanned_ + 1] != '\n') return Refuse(400, "stray carriage return");
                scanned_ += c == '\r' ? 2 : 1;
                skipped_ = lineStart_ = scanned_;
                if (skipped_ > limits_.maxHeadBytes) return Refuse(400, "only empty lines");
                continue;
            }
            started_ = true;
        }
        size_t newline = received.find('\n', scanned_);
        size_t end = newline == std::string_view::npos ? received.size() : newline + 1;
        // An unfinished line counts too, so a head that never sends a newline is still stopped at
        // the cap. Skipped empty lines do not count.
        if (end - skipped_ > limits_.maxHeadBytes)
            return lines_ == 0 ? Refuse(414, "request line too long") : Refuse(431, "request head too large");
        // A coarse check that works before the line is complete: with the default limits it
        // refuses from 8192 + 32 + 1 = 8225 bytes. ReadRequestLine applies the exact limit to the
        // target.
        if (lines_ == 0 && end - lineStart_ > limits_.maxTargetBytes + REQUEST_LINE_SLACK)
            return Refuse(414, "request target too long");
        scanned_ = end;
        if (newline == std::string_view::npos) return Step::NeedMore;

        std::string_view line = received.substr(lineStart_, newline - lineStart_);
        lineStart_ = scanned_;
        // A line may end in CRLF or in a bare LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) {
            headRead_ = true;
            headBytes_ = scanned_;
            if (!ApplyHeaders()) return Step::Refused;
            break;
        }
        if (lines_ == 0 ? !ReadRequestLine(line) : !ReadHeaderLine(line)) return Step::Refused;
        ++lines_;
    }
    if (!headRead_) return Step::NeedMore;
    // With a head of 120 bytes and a Content-Length of 10, 125 received bytes are not enough and
    // 130 are. Bytes beyond that belong to the next request and are left out of consumed_.
    if (received.size() - headBytes_ < bodyBytes_) return Step::NeedMore;
    request_.body.assign(received.substr(headBytes_, bodyBytes_));
    consumed_ = headBytes_ + bodyBytes_;
    return Step::Ready;
}

bool HttpRequestParser::ReadRequestLine(std::string_view line) {
    size_t first = line.find(' ');
    size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos) {
        Refuse(400, "malformed request line");
        return false;
    }
    std::string_view method = line.substr(0, first);
    std::string_view target = line.substr(first + 1, second - first - 1);
    // A third space stays in the version, so "GET /a b HTTP/1.1" yields "b HTTP/1.1" and is
    // refused as malformed.
    std::string_view version = line.substr(second + 1);
    if (!IsToken(method)) return Refuse(400, "malformed method"), false;
    if (target.size() > limits_.maxTargetBytes) return Refuse(414, "request target too long"), false;
    // Only the origin form ("/path?query"): this server is no proxy.
    if (target.empty() || target.front() != '/') return Refuse(400, "the target must be a path"), false;
    for (char ch : target) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f) return Refuse(400, "the target holds a byte a URL may not hold"), false;
    }
    if (version == "HTTP/1.1") request_.minorVersion = 1;
    else if (version == "HTTP/1.0") request_.minorVersion = 0;
    else if (version.size() == 8 && version.substr(0, 5) == "HTTP/" && version[6] == '.' &&
             std::isdigit(static_cast<unsigned char>(version[5])) && std::isdigit(static_cast<unsigned char>(version[7])))
        return Refuse(505, "only HTTP/1.0 and HTTP/1.1 are spoken here"), false;
    else return Refuse(400, "malformed protocol version"), false;
    // Copied because the views point into the caller's buffer, which may change before the request
    // is used.
    request_.method = std::string(method);
    request_.target = std::string(target);
    return true;
}

bool HttpRequestParser::ReadHeaderLine(std::string_view line) {
    // Tested before the line is added, so exactly maxHeaders lines are accepted. The line is never
    // empty here, which the front() calls below rely on: Parse takes an empty line as the end of
    // the head.
    if (request_.headers.size() >= limits_.maxHeaders) return Refuse(431, "too many header lines"), false;
    // A line that starts with a blank would continue the one before (obsolete folding).
    if (line.front() == ' ' || line.front() == '\t') return Refuse(400, "folded header line"), false;
    // The first colon divides the line, so a value such as "localhost:8080" keeps its own.
    size_t colon = line.find(':');
    if (colon == std::string_view::npos || !IsToken(line.substr(0, colon)))
        return Refuse(400, "malformed header line"), false;
    std::string_view value = Trim(line.substr(colon + 1));
    if (!IsFieldValue(value)) return Refuse(400, "a header value holds a control character"), false;
    request_.headers.emplace_back(Lower(line.substr(0, colon)), std::string(value));
    return true;
}

bool HttpRequestParser::ApplyHeaders() {
    bool lengthSeen = false, closeAsked = false, keepAliveAsked = false;
    for (const auto& [name, value] : request_.headers) {
        if (name == "content-length") {
            // At most 18 digits always fit in 64 bits, so stoull cannot throw. Signs and lists
            // such as "5, 5" fail the digit check.
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return Refuse(400, "malformed Content-Length"), false;
            size_t length = std::stoull(value);
            // Two lengths that differ are how requests get smuggled past a proxy.
            if (lengthSeen && length != bodyBytes_) return Refuse(400, "conflicting Content-Length"), false;
            lengthSeen = true;
            bodyBytes_ = length;
        } else if (name == "transfer-encoding") {
            // The end of a body is found from Content-Length alone, so a body framed otherwise
            // could not be told from the next request.
            return Refuse(501, "transfer codings are not accepted; send Content-Length"), false;
        } else if (name == "connection") {
            std::string_view rest = value;
            while (!rest.empty()) {
                size_t comma = rest.find(',');
                std::string option = Lower(Trim(rest.substr(0, comma)));
                // Options add up over the list and over repeated Connection headers; if both are
                // seen, close wins.
                closeAsked |= option == "close";
                keepAliveAsked |= option == "keep-alive";
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            }
        } else if (name == "expect") {
            if (Lower(value) != "100-continue") return Refuse(417, "only 100-continue can be expected"), false;
            // An HTTP/1.0 client cannot have meant it.
            request_.expectContinue = request_.minorVersion == 1;
        }
    }
    // HTTP/1.1 keeps the connection unless asked not to, HTTP/1.0 only when asked to.
    request_.keepAlive = !closeAsked && (request_.minorVersion == 1 || keepAliveAsked);
    // Parse returns this refusal before the connection looks at WaitsForContinue, so a client is
    // not invited to send a body that is too large.
    if (bodyBytes_ > limits_.maxBodyBytes) return Refuse(413, "request body too large"), false;
    return true;
}

}  // namespace pb::server
