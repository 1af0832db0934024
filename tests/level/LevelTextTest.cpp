// The text form of a grid, how any layout of it is read back, and the identity it gives.
#include <gtest/gtest.h>

#include "level/LevelInfo.h"
#include "level/LevelParseError.h"
#include "level/Md5.h"
#include "tests/level/LevelTestFiles.h"

namespace pb {
namespace {

// md5sum of eight lines "{110, 110, 110, 110, 110, 110, 110, 110},".
constexpr const char* EMPTY_BOARD_MD5 = "52309e61c45f5f2715b5207733d7bf52";
// md5sum of tests/data/levels/sample-generated.txt.
constexpr const char* SAMPLE_MD5 = "f9f04ac3d8e791abfef6a3bd8fb9d37c";

TEST(LevelText, GeneratedFormIsBracedRowsEachEndingInCommaNewline) {
    LevelGrid grid = DefaultLevelGrid();
    // The changed cells differ in width and sign, so the text shows that numbers are written as
    // they are, without padding to a common width.
    grid[0][0] = 220;
    grid[0][7] = -5;
    grid[7][3] = 0;
    std::string text = LevelInfo::LevelToString(grid);
    // The first row takes 41 characters with its newline: 36 up to the last number, two for -5,
    // then the brace, comma and newline. The other two show that the next row starts at once, with
    // no blank or indent.
    EXPECT_EQ(text.substr(0, 43), "{220, 110, 110, 110, 110, 110, 110, -5},\n{1");
    // The last row is 40 characters because its 0 is two shorter than 110. It ends in a comma and
    // newline like the others, and dropping either would change the level's digest.
    EXPECT_EQ(text.substr(text.size() - 40), "{110, 110, 110, 0, 110, 110, 110, 110},\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
}

TEST(LevelText, EmptyBoardDigestMatchesMd5sum) {
    // The level is hashed through its generated text, so a change to LevelToString's spacing or
    // line ends changes the identity of existing levels.
    EXPECT_EQ(Md5::Md5Sum(LevelInfo::LevelToString(DefaultLevelGrid())), EMPTY_BOARD_MD5);
    EXPECT_EQ(Md5::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(LevelText, EveryLayoutOfTheSameNumbersGivesTheSameGridAndIdentity) {
    LevelGrid generated = LevelInfo::StringToLevel(test::ReadLevelFixture("sample-generated.txt"));
    // These cells fix the reading order as row first, then column: [3][5] is the 30th number in
    // the text, 3 * 8 + 5 + 1.
    EXPECT_EQ(generated[1][3], 220);
    EXPECT_EQ(generated[3][5], 341);
    EXPECT_EQ(generated[5][6], 0);
    EXPECT_EQ(generated[5][7], -5);
    // The grid is written out again before hashing, so the digest depends on the numbers and not
    // on how the file was laid out.
    EXPECT_EQ(Md5::Md5Sum(LevelInfo::LevelToString(generated)), SAMPLE_MD5);
    for (const char* layout : {"sample-one-line.txt", "sample-one-per-line.txt"}) {
        SCOPED_TRACE(layout);
        LevelGrid grid = LevelInfo::StringToLevel(test::ReadLevelFixture(layout));
        EXPECT_EQ(grid, generated);
        EXPECT_EQ(Md5::Md5Sum(LevelInfo::LevelToString(grid)), SAMPLE_MD5);
    }
}

TEST(LevelText, RegeneratedTextRoundTrips) {
    LevelGrid grid = LevelInfo::StringToLevel(test::ReadLevelFixture("sample-one-per-line.txt"));
    // The comparison is byte for byte: a text with one number per line comes back as the braced
    // rows.
    EXPECT_EQ(LevelInfo::LevelToString(grid), test::ReadLevelFixture("sample-generated.txt"));
}

TEST(LevelText, SignsAreAcceptedAndPiecesAfterThe64thIgnored) {
    std::string text;
    // Numbers 1 and 2 carry a sign and the other 62 are 210, which makes exactly 64 before the
    // tail is added.
    for (int i = 0; i < 64; ++i) text += (i == 0 ? "+220 " : i == 1 ? "-310 " : "210 ");
    // A piece such as junk would be an error among the first 64, so this passes only if reading
    // stops there.
    text += "junk, 999";
    LevelGrid grid = LevelInfo::StringToLevel(text);
    EXPECT_EQ(grid[0][0], 220);
    EXPECT_EQ(grid[0][1], -310);
    EXPECT_EQ(grid[7][7], 210);
}

TEST(LevelText, ExactReadingRefusesAnythingButSeparatorsAfterThe64th) {
    const std::string generated = test::ReadLevelFixture("sample-generated.txt");
    EXPECT_EQ(LevelInfo::StringToLevelExactly(generated), LevelInfo::StringToLevel(generated));
    // Carriage returns, newlines, spaces, braces and commas all count as separators, so they may
    // follow the last number. A tab does not, as the cases below show.
    EXPECT_EQ(LevelInfo::StringToLevelExactly(generated + "\r\n{ }, \n"), LevelInfo::StringToLevel(generated));
    for (const std::string& tail : {std::string("999"), std::string("}, x"), std::string("\t")}) {
        SCOPED_TRACE(tail);
        // The lenient reader accepts the same tail, which shows that the refusal comes from the
        // exact reading alone.
        EXPECT_NO_THROW(LevelInfo::StringToLevel(generated + tail));
        try {
            LevelInfo::StringToLevelExactly(generated + tail);
            ADD_FAILURE() << "read";
        } catch (const LevelParseError& error) {
            EXPECT_NE(std::string(error.what()).find("after its 64 numbers"), std::string::npos) << error.what();
        }
    }
}

TEST(LevelText, BadTextIsAnErrorThatSaysWhatIsWrong) {
    struct Case {
        std::string text;
        std::string messagePart;
    };
    std::string sixtyThree;
    // Each number brings its own separator, so a piece appended to this text becomes number 64 and
    // a piece put in front becomes number 1. Either way the count is right and only the piece
    // itself can be at fault.
    for (int i = 0; i < 63; ++i) sixtyThree += "210, ";
    const Case cases[] = {
        {test::ReadLevelFixture("short-63.txt"), "has 63 numbers, 64 are needed"},
        {"", "has 0 numbers"},
        {"{ }, \r\n", "has 0 numbers"},
        {test::ReadLevelFixture("bad-piece.txt"), "number 20 (\"23O\") is not a whole number"},
        {sixtyThree + "99999999999", "number 64"},  // beyond a 32-bit code
        {"1.5 " + sixtyThree, "number 1 (\"1.5\")"},
        {"+-3 " + sixtyThree, "number 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            LevelInfo::StringToLevel(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const LevelParseError& error) {
            // Only a part of the message is compared, but it includes the count or the position,
            // counted from 1.
            EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos) << error.what();
        }
    }
}

TEST(LevelText, DigitsAreReadTruncatingTowardsZero) {
    struct Case {
        int code, n, digit;
    };
    // Digits are counted from the right, starting at 1: 341 gives 1, 4, 3. A negative code gives
    // negative digits, a position beyond the number gives 0, and digit 3 of 1341 is 3, not 13.
    const Case cases[] = {{341, 1, 1}, {341, 2, 4}, {341, 3, 3}, {413, 1, 3}, {0, 3, 0},
                          {-341, 3, -3}, {-341, 1, -1}, {5, 2, 0}, {1341, 3, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelInfo::GetNthDigit(c.code, c.n), c.digit) << c.code << " digit " << c.n;
}

}  // namespace
}  // namespace pb
