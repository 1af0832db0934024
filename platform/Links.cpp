/*
 * Decides which links may leave the game, hands those to the device's opener and encodes text for
 * a link's query. OpenLink makes the check itself, so callers need not ask IsOpenableLink first.
 */
#include "platform/Links.h"

#include <cctype>

#include "platform/Log.h"
#include "platform/Platform.h"

namespace pb {

bool IsOpenableLink(const std::string& url) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') break;
        scheme += char(std::tolower(static_cast<unsigned char>(c)));
    }
    // Without a colon the loop gathered the whole text, so a bare "http" is refused here.
    if (scheme.size() == url.size()) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

bool OpenLink(const std::string& url) {
    if (!IsOpenableLink(url)) {
        Log::Error("Not opening a link that is not a web or mail link");
        return false;
    }
    // The opener may be null; the link then counts as not opened.
    LinkOpener* links = Platform().links;
    return links && links->Open(url);
}

std::string PercentEncode(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that c >> 4 stays within 0..15; a negative char would index before the table.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

}  // namespace pb
