/*
 * Checks raw bytes for text that can be kept and takes a request target apart into a path and
 * parameters. DecodeTarget cuts the target at its separators first and hands each piece to
 * PercentDecoded, which works byte by byte through HexValue. One malformed escape anywhere makes
 * the whole target fail. Decoding doesn't check for UTF-8, so IsCleanText has to be asked
 * separately, and about the decoded text, since %00 becomes a NUL only then.
 */
#include "server/RequestText.h"

namespace pb::server {

bool IsCleanText(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length;
        char32_t point;
        if (c >= 0xc2 && c <= 0xdf) length = 2, point = c & 0x1f;
        else if (c >= 0xe0 && c <= 0xef) length = 3, point = c & 0x0f;
        else if (c >= 0xf0 && c <= 0xf4) length = 4, point = c & 0x07;
        else return false;  // a continuation byte first, an overlong lead (c0, c1) or beyond f4
        if (i + size_t(length) > text.size()) return false;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next & 0xc0) != 0x80) return false;
            // Each continuation byte adds six bits: e2 82 ac gives 2, then 0x82, then 0x20ac.
            point = (point << 6) | (next & 0x3f);
        }
        // Overlong forms show only in the finished value: e0 80 80 has a valid lead but yields 0.
        if ((length == 3 && point < 0x800) || (length == 4 && (point < 0x10000 || point > 0x10ffff))) return false;
        if (point >= 0xd800 && point <= 0xdfff) return false;
        i += size_t(length);
    }
    return true;
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> PercentDecoded(std::string_view text, bool plusIsSpace) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Two digits must follow: "%4" fails here, "%41" goes on to give 4 * 16 + 1 = 65, 'A'.
            if (i + 2 >= text.size()) return std::nullopt;
            int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            decoded.push_back(char(high * 16 + low));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            decoded.push_back(' ');
        } else {
            decoded.push_back(c);
        }
    }
    return decoded;
}

std::optional<RequestTarget> DecodeTarget(std::string_view target) {
    RequestTarget decoded;
    size_t question = target.find('?');
    // Splitting comes before decoding, so an escaped %3F, %26 or %3D stays data. A '+' in the path
    // stays a plus.
    auto path = PercentDecoded(target.substr(0, question), false);
    if (!path) return std::nullopt;
    decoded.path = std::move(*path);
    if (question == std::string_view::npos) return decoded;
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        size_t equals = pair.find('=');
        auto name = PercentDecoded(pair.substr(0, equals), true);
        // A pair without '=' gets an empty value.
        auto value = PercentDecoded(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), true);
        if (!name || !value) return std::nullopt;
        decoded.params[std::move(*name)] = std::move(*value);
    }
    return decoded;
}

}  // namespace pb::server
