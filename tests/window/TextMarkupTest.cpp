/*
 * Pins down how size markup is cut into runs and how UTF-8 is decoded and written. One
 * table-driven test parses each input and compares the runs field by field; a plain test walks
 * strings with a byte index that the decoder itself moves on.
 */
#include <gtest/gtest.h>

#include "platform/sdl/TextMarkup.h"
#include "platform/sdl/TextRenderer.h"

namespace pb {
namespace {

// A size or percent of 0 means no tag set it: "<size=50%>" gives percent 50 and leaves size 0.
// lineBreak belongs to the run after the newline, so in "one\ntwo" it is set on "two".
struct Expected {
    std::string text;
    float size;
    float percent;
    bool lineBreak;
};

struct MarkupCase {
    const char* name;
    std::string input;
    std::vector<Expected> runs;
};

class Markup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(Markup, SplitsIntoRuns) {
    auto runs = ParseTextMarkup(GetParam().input);
    const auto& expected = GetParam().runs;
    // Must stop the test here, since the loop indexes expected by the position in runs.
    ASSERT_EQ(runs.size(), expected.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, expected[i].text) << "run " << i;
        EXPECT_EQ(runs[i].size, expected[i].size) << "run " << i;
        EXPECT_EQ(runs[i].percent, expected[i].percent) << "run " << i;
        EXPECT_EQ(runs[i].lineBreak, expected[i].lineBreak) << "run " << i;
    }
}

// A closing tag returns to the enclosing size, so "c" in Nested is 40 again, and a blank line
// still yields an empty run to carry its break. The names become test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Markup,
    ::testing::Values(
        MarkupCase{"Plain", "Level 7", {{"Level 7", 0, 0, false}}},
        MarkupCase{"SizedStretch", "Moves <size=20>12</size> left", {{"Moves ", 0, 0, false}, {"12", 20, 0, false}, {" left", 0, 0, false}}},
        MarkupCase{"Percent", "<size=50%>small</size>", {{"small", 0, 50, false}}},
        MarkupCase{"Nested", "<size=40>a<size=20>b</size>c</size>", {{"a", 40, 0, false}, {"b", 20, 0, false}, {"c", 40, 0, false}}},
        MarkupCase{"LineBreaks", "one\ntwo\n\nfour", {{"one", 0, 0, false}, {"two", 0, 0, true}, {"", 0, 0, true}, {"four", 0, 0, true}}},
        MarkupCase{"BreakInsideSize", "<size=30>Level\nclear</size>", {{"Level", 30, 0, false}, {"clear", 30, 0, true}}},
        // Anything that is not a well-formed size tag is shown as written.
        MarkupCase{"NotATag", "a <b> c <size=x>d", {{"a <b> c <size=x>d", 0, 0, false}}},
        MarkupCase{"StrayClose", "end</size>", {{"end</size>", 0, 0, false}}},
        MarkupCase{"Unclosed", "<size=12>tail", {{"tail", 12, 0, false}}},
        MarkupCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8, DecodesTheIconCodePointsAndSurvivesBrokenBytes) {
    std::string menu = "\xef\x8d\x9c Menu";  // U+F35C then " Menu"
    size_t i = 0;
    EXPECT_EQ(NextCodePoint(menu, i), char32_t(0xF35C));
    EXPECT_EQ(i, 3u);
    EXPECT_EQ(NextCodePoint(menu, i), char32_t(' '));
    // A three-byte lead with one continuation byte: the replacement character uses up one byte, so
    // a decoding loop still moves forward.
    std::string broken = "\xef\x8d";  // cut short
    i = 0;
    EXPECT_EQ(NextCodePoint(broken, i), char32_t(0xFFFD));
    EXPECT_EQ(i, 1u);
    std::string round;
    // One code point for each encoded length, 1 to 4 bytes.
    for (char32_t cp : {char32_t(0x41), char32_t(0xE9), char32_t(0xF99A), char32_t(0x1F600)}) AppendUtf8(round, cp);
    i = 0;
    std::vector<char32_t> back;
    while (i < round.size()) back.push_back(NextCodePoint(round, i));
    EXPECT_EQ(back, (std::vector<char32_t>{0x41, 0xE9, 0xF99A, 0x1F600}));
    EXPECT_EQ(TextRenderer::IconName(0xF99A), "Icon-F99A");
}

}  // namespace
}  // namespace pb
