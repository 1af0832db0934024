// The small markup labels use: "<size=N>...</size>" sets the size of a stretch of text (N in
// the same design units as the label's font size, or "N%" of the surrounding size), and a
// line break starts a new line. Tags may nest; any other "<...>" is ordinary text.
#pragma once

#include <string>
#include <vector>

namespace pb {

struct TextRun {
    std::string text;    // UTF-8, no line breaks
    float size = 0;      // design units; 0 = the label's own size
    float percent = 0;   // > 0: this share of the label's own size (when size is 0)
    bool lineBreak = false;  // a break before this run
};

std::vector<TextRun> ParseTextMarkup(const std::string& text);

// Decodes one UTF-8 code point at text[i] and advances i; malformed bytes read as U+FFFD.
char32_t NextCodePoint(const std::string& text, size_t& i);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace pb
