/*
 * Shapes text for drawing one line at a time: decode UTF-8, find the bidirectional levels, join
 * Arabic letters, reorder, encode again. Every array in between is indexed by character in logical
 * order until the reorder step. When a FriBidi step fails, the line comes back as it went in.
 */
#include "platform/fribidi/FribidiTextShaper.h"

#include <fribidi.h>

#include <vector>

namespace pb {
namespace {

std::string ShapeLine(const std::string& line) {
    if (line.empty()) return line;
    std::vector<FriBidiChar> logical(line.size() + 1);
    FriBidiStrIndex length =
        fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, line.data(), FriBidiStrIndex(line.size()), logical.data());
    if (length <= 0) return line;

    std::vector<FriBidiCharType> types(length);
    std::vector<FriBidiBracketType> brackets(length);
    std::vector<FriBidiLevel> levels(length);
    std::vector<FriBidiArabicProp> joining(length);
    fribidi_get_bidi_types(logical.data(), length, types.data());
    fribidi_get_bracket_types(logical.data(), length, types.data(), brackets.data());
    // The paragraph takes its direction from its first strong letter.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()))
        return line;
    fribidi_get_joining_types(logical.data(), length, joining.data());
    // Whether a letter joins depends on its neighbours, so this refines the per-letter joining
    // types in place before shaping reads them.
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());

    std::vector<FriBidiChar> visual(logical.begin(), logical.begin() + length);
    FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    // Must come before the reorder: levels and joining types still match the characters by logical
    // position.
    fribidi_shape(flags, levels.data(), length, joining.data(), visual.data());
    if (!fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), visual.data(), nullptr))
        return line;

    // A lam-alef ligature leaves a zero-width filler where its second letter was: drop it.
    std::vector<FriBidiChar> kept;
    kept.reserve(visual.size());
    for (FriBidiChar c : visual)
        if (c != FRIBIDI_CHAR_FILL) kept.push_back(c);
    // A code point takes at most four UTF-8 bytes; the extra one holds the terminator FriBidi
    // writes, which the resize cuts off.
    std::string out(kept.size() * 4 + 1, '\0');
    FriBidiStrIndex bytes =
        fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, kept.data(), FriBidiStrIndex(kept.size()), out.data());
    out.resize(size_t(bytes));
    return out;
}

}  // namespace

std::string FribidiTextShaper::Shape(const std::string& utf8) const {
    std::string out;
    size_t start = 0;
    for (;;) {
        size_t end = utf8.find('\n', start);
        // "a\n" gives "a" and then an empty last line, so a trailing break survives.
        out += ShapeLine(utf8.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace pb
