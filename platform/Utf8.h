// Cutting UTF-8 text by characters, never inside one: a name typed with accents or in another
// script stays readable where a field or a caption has room for only so many.
#pragma once

#include <string>

namespace pb {

// The text cut after `limit` characters.
inline std::string Utf8Prefix(const std::string& text, size_t limit) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && characters++ == limit) return text.substr(0, i);
    }
    return text;
}

// The text whole when it has at most `limit` characters; otherwise its first `limit` - 1 and an
// ellipsis, `limit` at most. A limit of 0 keeps every text whole.
inline std::string Utf8Shortened(const std::string& text, size_t limit) {
    if (limit == 0) return text;
    std::string kept = Utf8Prefix(text, limit);
    if (kept.size() == text.size()) return text;
    std::string cut = Utf8Prefix(text, limit - 1);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();  // "Stepping…", not "Stepping …"
    return cut + "\xe2\x80\xa6";  // U+2026
}

}  // namespace pb
