// The record's constructors, status line, goal check and stored form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "level/DirectionExtension.h"
#include "level/LevelInfo.h"
#include "level/LevelParseError.h"
#include "level/Md5.h"
#include "tests/level/LevelTestFiles.h"

namespace pb {
namespace {

// The checksum of the sample grid's text. The tests below reach it from a grid, from a one-line
// text and from the stored form, so the three must agree on the same cells.
constexpr const char* SAMPLE_MD5 = "f9f04ac3d8e791abfef6a3bd8fb9d37c";

TEST(LevelInfo, DefaultRecordIsAnEmptyBoardMadeHere) {
    LevelInfo level;
    EXPECT_EQ(level.data, DefaultLevelGrid());
    EXPECT_EQ(level.dataAsString, LevelInfo::LevelToString(DefaultLevelGrid()));
    // Pins both the default cells and the exact text LevelToString writes: changing either one
    // changes this sum.
    EXPECT_EQ(level.checksum, "52309e61c45f5f2715b5207733d7bf52");
    EXPECT_EQ(level.title, "Level Title");
    EXPECT_EQ(level.ownerName, "Self");
    EXPECT_EQ(level.timeCreated, "0");
    EXPECT_EQ(level.moves, 0);
    EXPECT_EQ(level.numberOfPlays, 1);
    // The status line is title, dash, play count, owner, then OK or Error for the checksum: "Level
    // Title", 1 and "Self" give this text.
    EXPECT_EQ(level.message, "Level Title-1 Self OK");
    EXPECT_FALSE(level.LevelHasGoal());
}

TEST(LevelInfo, TitleAndGridRecord) {
    LevelGrid grid = LevelInfo::StringToLevel(test::ReadLevelFixture("sample-generated.txt"));
    LevelInfo level("Mine", grid);
    EXPECT_EQ(level.data, grid);
    EXPECT_EQ(level.checksum, SAMPLE_MD5);
    EXPECT_EQ(level.dataAsString, test::ReadLevelFixture("sample-generated.txt"));
    EXPECT_EQ(level.message, "Mine-1 Self OK");
    EXPECT_TRUE(level.LevelHasGoal());
}

// The received text is kept as it came, while the checksum is judged by the grid read from it: the
// one-line text still passes with the sum of the generated text.
TEST(LevelInfo, TextRecordKeepsReceivedTextAndChecksum) {
    std::string oneLine = test::ReadLevelFixture("sample-one-line.txt");
    LevelInfo good("7", oneLine, SAMPLE_MD5, "Ann", "uid-1", "12", "2019-03-01", "40");
    EXPECT_EQ(good.dataAsString, oneLine);
    EXPECT_EQ(good.data[3][5], 341);
    EXPECT_EQ(good.moves, 12);
    EXPECT_EQ(good.numberOfPlays, 40);
    // The fifth argument, "uid-1" here, does not end up in ownerID.
    EXPECT_EQ(good.ownerID, "");
    EXPECT_EQ(good.timeCreated, "2019-03-01");
    EXPECT_EQ(good.message, "7-40 Ann OK");

    // A wrong checksum does not refuse the record. The sum is kept as given, and only the last
    // word of the message tells of it.
    LevelInfo mismatched("8", oneLine, "00000000000000000000000000000000", "Ann", "", "3", "t", "2");
    EXPECT_EQ(mismatched.checksum, "00000000000000000000000000000000");
    EXPECT_EQ(mismatched.message, "8-2 Ann Error");
}

TEST(LevelInfo, GridRecordWithTextFieldsGeneratesItsText) {
    LevelGrid grid = DefaultLevelGrid();
    grid[2][2] = 320;
    // Signed numbers are accepted: "-1" reads as -1 and "+5" as 5. The checksum "abc" cannot match
    // the grid, hence Error in the message.
    LevelInfo level("g", grid, "abc", "Bo", "x", "-1", "0", "+5");
    EXPECT_EQ(level.dataAsString, LevelInfo::LevelToString(grid));
    EXPECT_EQ(level.moves, -1);
    EXPECT_EQ(level.numberOfPlays, 5);
    EXPECT_EQ(level.message, "g-5 Bo Error");
}

TEST(LevelInfo, TextRecordWithBadNumbersIsNotMade) {
    std::string text = test::ReadLevelFixture("sample-generated.txt");
    // Each line breaks one thing: a word for the move count, an empty play count, and a text too
    // short for the 8 by 8 grid.
    EXPECT_THROW(LevelInfo("t", text, "", "o", "", "twelve", "0", "1"), LevelParseError);
    EXPECT_THROW(LevelInfo("t", text, "", "o", "", "1", "0", ""), LevelParseError);
    EXPECT_THROW(LevelInfo("t", test::ReadLevelFixture("short-63.txt"), "", "o", "", "1", "0", "1"), LevelParseError);
    // Caught by hand because the wording is checked too. Trailing characters spoil a number, so
    // "1x" is not read as 1, and the error names the field and quotes the text.
    try {
        LevelInfo("t", text, "", "o", "", "1", "0", "1x");
        ADD_FAILURE();
    } catch (const LevelParseError& error) {
        EXPECT_STREQ(error.what(), "level play count \"1x\" is not a whole number");
    }
}

TEST(LevelInfo, CopyReadsTheSourceTextNotItsGrid) {
    LevelInfo source("Original", LevelInfo::StringToLevel(test::ReadLevelFixture("sample-generated.txt")));
    source.moves = 9;
    source.ownerID = "owner";
    source.timeStamp = "stamp";
    source.numberOfPlays = 30;
    source.data[0][0] = 220;  // painted after the text was made: the copy does not see it
    // The CopyLevel tag picks the constructor that starts a new record from the source: the move
    // count and checksum stay, the play count goes back to 1, and owner and time stamp are
    // emptied.
    LevelInfo copy(CopyLevel{}, source);
    EXPECT_EQ(copy.data[0][0], 110);
    EXPECT_EQ(copy.data, LevelInfo::StringToLevel(source.dataAsString));
    EXPECT_EQ(copy.title, "Copied level.");
    EXPECT_EQ(copy.numberOfPlays, 1);
    EXPECT_EQ(copy.moves, 9);
    EXPECT_EQ(copy.ownerID, "");
    EXPECT_EQ(copy.timeStamp, "");
    EXPECT_EQ(copy.checksum, source.checksum);
    EXPECT_EQ(copy.message, "Copied level.-1 Self OK");

    // A plain C++ copy, as lists make, keeps every field.
    LevelInfo plain = source;
    EXPECT_EQ(plain.title, "Original");
    EXPECT_EQ(plain.data[0][0], 220);
    EXPECT_EQ(plain.ownerID, "owner");
    EXPECT_EQ(plain.numberOfPlays, 30);
}

TEST(LevelInfo, ToStringShowsTitleTextAndChecksum) {
    LevelInfo level;
    EXPECT_EQ(level.ToString(), "Level Title\n\n" + level.dataAsString + "\n\n" + level.checksum);
}

TEST(LevelInfo, GoalIsAHundredsDigitOfThree) {
    struct Case {
        int code;
        bool goal;
    };
    // The default board has no goal, so the last cell alone decides. 341 has 3 hundreds; 3 and 430
    // hold the digit in another place, and -300 fails because of its sign.
    for (Case c : {Case{300, true}, Case{341, true}, Case{3, false}, Case{-300, false}, Case{0, false}, Case{430, false}}) {
        LevelGrid grid = DefaultLevelGrid();
        grid[7][7] = c.code;
        EXPECT_EQ(LevelInfo("g", grid).LevelHasGoal(), c.goal) << c.code;
    }
}

TEST(LevelInfo, StoredFormHoldsNameAndDataOnlyAndReadsBack) {
    LevelInfo level("Stored", LevelInfo::StringToLevel(test::ReadLevelFixture("sample-generated.txt")));
    nlohmann::ordered_json stored;
    level.GetObjectData(stored);
    // Just the name and the grid are stored, so whatever else a restored record shows is either
    // worked out from these or left blank.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored.begin().key(), "name");
    EXPECT_EQ(stored["name"], "Stored");
    EXPECT_EQ(stored["data"][3][5], 341);

    // The library keeps records in a binary form; what it writes it must read back.
    auto back = nlohmann::ordered_json::from_cbor(nlohmann::ordered_json::to_cbor(stored));
    LevelInfo restored(back);
    EXPECT_EQ(restored.title, "Stored");
    EXPECT_EQ(restored.data, level.data);
    // Not in the stored form, so it is computed again from the grid.
    EXPECT_EQ(restored.checksum, SAMPLE_MD5);
    EXPECT_EQ(restored.message, "");
    // A restored record starts at 0 plays and with no message, unlike a default one, which has 1
    // play and a status line.
    EXPECT_EQ(restored.numberOfPlays, 0);
}

TEST(LevelInfo, MalformedStoredFormIsAnError) {
    using json = nlohmann::ordered_json;
    json good;
    LevelInfo().GetObjectData(good);
    json noName = good;
    noName.erase("name");
    json numberName = good;
    numberName["name"] = 5;
    json shortGrid = good;
    // Drops the last of the eight rows; shortRow below loses a single cell instead. Both must be
    // refused, not filled up.
    shortGrid["data"].erase(7);
    json textCell = good;
    textCell["data"][2][2] = "210";
    json shortRow = good;
    shortRow["data"][4].erase(0);
    for (const json& stored : {noName, numberName, shortGrid, textCell, shortRow, json::array()}) {
        // The braces matter: LevelInfo(stored) as a statement would declare a new default record
        // named stored and throw nothing.
        EXPECT_THROW(LevelInfo{stored}, LevelParseError) << stored.dump();
    }
}

TEST(DirectionExtension, OppositeOfEachDirection) {
    EXPECT_EQ(DirectionExtension::Opposite(Direction::Right), Direction::Left);
    EXPECT_EQ(DirectionExtension::Opposite(Direction::Left), Direction::Right);
    EXPECT_EQ(DirectionExtension::Opposite(Direction::Up), Direction::Down);
    EXPECT_EQ(DirectionExtension::Opposite(Direction::Down), Direction::Up);
    // Other has no counterpart and maps to itself, so applying Opposite twice gives back the
    // starting direction for all five values.
    EXPECT_EQ(DirectionExtension::Opposite(Direction::Other), Direction::Other);
}

TEST(Md5, RandomStringsUseTheAlphabetAndDiffer) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";
    std::string a = Md5::RandomString(200, false);
    std::string b = Md5::RandomString(200, false);
    ASSERT_EQ(a.size(), 200u);
    EXPECT_EQ(a.find_first_not_of(alphabet), std::string::npos);
    // Seeding the generator from the clock on each call would give equal strings here.
    EXPECT_NE(a, b);  // back to back, within one clock tick
    std::string lower = Md5::RandomString(200, true);
    EXPECT_EQ(lower.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
    EXPECT_TRUE(Md5::RandomString(0, false).empty());

    std::string id = Md5::RandomMd5String();
    // An MD5 sum is 16 bytes, written as two lowercase hex digits each.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(id, Md5::RandomMd5String());
}

}  // namespace
}  // namespace pb
