/*
 * Holds what the transports share: the test for web addresses, the bound on a request's time, two
 * ready-made errors and percent-escaping. Nothing here sends a request or keeps anything between
 * calls.
 */
#include "platform/HttpTransport.h"

#include <algorithm>
#include <cctype>

namespace pb::http {

bool IsWebAddress(std::string_view url) {
    auto starts = [&](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// Zero or a negative time becomes 0.001 s, and 90 becomes 60.
double TimeoutOf(const Request& request) { return std::clamp(request.timeoutSeconds, 0.001, REQUEST_TIMEOUT_SECONDS); }

std::string TooLargeError() { return "The answer is larger than " + std::to_string(MAXIMUM_ANSWER_BYTES) + " bytes"; }

Answer NotOnTheWeb() {
    Answer answer;
    answer.error = "Only http and https addresses are reached";
    return answer;
}

std::string Escape(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += char(c);
        } else {
            escaped += '%';
            // High half first: '/' is 0x2F and comes out as "%2F".
            escaped += HEX[c >> 4];
            escaped += HEX[c & 15];
        }
    }
    return escaped;
}

}  // namespace pb::http
