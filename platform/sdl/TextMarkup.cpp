/*
 * Turns label text into a flat list of runs, each carrying the size in force and whether a break
 * precedes it, and converts between UTF-8 and code points. The parser walks the text once, keeping
 * open size tags on a stack whose bottom entry stands for the label's own size. It can compare
 * single bytes without decoding, because the ASCII characters it looks for never occur inside a
 * multi-byte UTF-8 sequence.
 */
#include "platform/sdl/TextMarkup.h"

#include <cstdlib>

namespace pb {

namespace {

struct SizeState {
    float size = 0, percent = 0;
};

// "<size=N>" or "<size=N%>" at text[i]; the tag length, or 0 when it is not one.
size_t ParseSizeTag(const std::string& text, size_t i, SizeState& out) {
    static const std::string open = "<size=";
    if (text.compare(i, open.size(), open) != 0) return 0;
    size_t close = text.find('>', i);
    if (close == std::string::npos) return 0;
    std::string value = text.substr(i + open.size(), close - i - open.size());
    bool percent = !value.empty() && value.back() == '%';
    if (percent) value.pop_back();
    char* end = nullptr;
    float n = std::strtof(value.c_str(), &end);
    // The whole value must be a positive number: "12px", "0" and an empty value are refused, and
    // the tag then stays in the text.
    if (value.empty() || *end != '\0' || n <= 0) return 0;
    out = percent ? SizeState{0, n} : SizeState{n, 0};
    return close - i + 1;
}

}  // namespace

std::vector<TextRun> ParseTextMarkup(const std::string& text) {
    std::vector<TextRun> runs;
    std::vector<SizeState> stack{{}};
    TextRun current;
    bool pendingBreak = false;
    auto flush = [&] {
        // A pending break emits a run even without text, so "a", two breaks and "b" give three
        // runs, the middle one empty.
        if (!current.text.empty() || pendingBreak) {
            current.size = stack.back().size;
            current.percent = stack.back().percent;
            current.lineBreak = pendingBreak;
            runs.push_back(current);
            pendingBreak = false;
        }
        current = {};
    };
    static const std::string closeTag = "</size>";
    for (size_t i = 0; i < text.size();) {
        SizeState s;
        if (size_t n = ParseSizeTag(text, i, s)) {
            // Flushing comes before the push because flush takes the size from the top of the
            // stack.
            flush();
            stack.push_back(s);
            i += n;
        } else if (text.compare(i, closeTag.size(), closeTag) == 0 && stack.size() > 1) {
            flush();
            stack.pop_back();
            i += closeTag.size();
        } else if (text[i] == '\n') {
            flush();
            pendingBreak = true;
            ++i;
        } else if (text[i] == '\r') {
            ++i;
        } else {
            current.text += text[i++];
        }
    }
    flush();
    return runs;
}

char32_t NextCodePoint(const std::string& text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? c : 0xFFFD;
    }
    // For E2 82 AC, extra is 2: the mask 0x0F leaves 2, and six bits from each following byte make
    // 0x20AC.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a valid character right after a broken sequence is
            // still read.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace pb
