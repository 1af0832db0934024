// Reading the catalogue's list feed, node by node in the column check order.
#include <gtest/gtest.h>

#include <vector>

#include "level/LevelFeedReader.h"
#include "level/LevelInfo.h"
#include "level/LevelParseError.h"
#include "platform/XmlReader.h"
#include "tests/catalogue/CatalogueFixtures.h"

namespace pb {
namespace {

TEST(LevelFeedReader, ReadsEveryColumnOfARecord) {
    std::vector<LevelInfo> records;
    std::string stamp = LevelFeedReader::Read(test::CatalogueFixture("missing-owner.xml"), records);
    EXPECT_EQ(stamp, "2026-03-01");
    ASSERT_EQ(records.size(), 2u);
    const LevelInfo& first = records[0];
    EXPECT_EQ(first.title, "Row 1");
    EXPECT_EQ(first.checksum, "sum1");
    EXPECT_EQ(first.ownerName, "owner 1");
    EXPECT_EQ(first.moves, 11);
    EXPECT_EQ(first.timeCreated, "time 1");
    EXPECT_EQ(first.numberOfPlays, 0);
    EXPECT_EQ(first.data[3][2], 220);
    EXPECT_EQ(first.data[3][3], 300);
    EXPECT_EQ(first.dataAsString.substr(0, 10), "{110, 110,");
}

TEST(LevelFeedReader, AMissingColumnTakesThePreviousRowsValue) {
    std::vector<LevelInfo> records;
    LevelFeedReader::Read(test::CatalogueFixture("missing-owner.xml"), records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].title, "Row 2");
    EXPECT_EQ(records[1].ownerName, "owner 1");
    EXPECT_EQ(records[1].moves, 12);
}

TEST(LevelFeedReader, BackToBackCellsAreReadInCheckOrderOnly) {
    std::vector<LevelInfo> records;
    LevelFeedReader::Read(test::CatalogueFixture("back-to-back.xml"), records);
    ASSERT_EQ(records.size(), 3u);
    // levelid, checksum, leveldata with nothing between: the grid is passed over and the row
    // keeps the previous row's grid (a white ball), not its own (a black ball).
    EXPECT_EQ(records[1].title, "Row 2");
    EXPECT_EQ(records[1].checksum, "sum2");
    EXPECT_EQ(records[1].data[3][2], 220);
    EXPECT_EQ(records[1].ownerName, "owner 2");
    // In column order, back to back cells are all read in one pass.
    EXPECT_EQ(records[2].title, "Row 3");
    EXPECT_EQ(records[2].data[3][2], 250);
    EXPECT_EQ(records[2].checksum, "sum3");
    EXPECT_EQ(records[2].moves, 13);
    EXPECT_EQ(records[2].timeCreated, "time 3");
}

TEST(LevelFeedReader, AtMostOneHundredRecordsInDocumentOrder) {
    std::vector<LevelInfo> records;
    std::string stamp = LevelFeedReader::Read(test::MakeFeed("big", 150), records);
    EXPECT_EQ(stamp, "big");
    ASSERT_EQ(records.size(), 100u);
    EXPECT_EQ(records.front().title, "Made 0");
    EXPECT_EQ(records.back().title, "Made 99");
    EXPECT_EQ(records.back().moves, 100);
}

TEST(LevelFeedReader, OnlyTheGsxPrefixAndTheFirstNonEmptyStampCount) {
    std::vector<LevelInfo> records;
    std::string stamp = LevelFeedReader::Read(test::CatalogueFixture("other-prefix.xml"), records);
    // The feed's own "updated" is empty, so the first row's stamp is the feed stamp.
    EXPECT_EQ(stamp, "row-stamp-1");
    // The row under "sheet:" names the same namespace but is not read.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].title, "Row 1");
}

TEST(LevelFeedReader, FailuresKeepTheRecordsReadBefore) {
    {
        std::vector<LevelInfo> records;
        // Five good rows, then a broken sixth. The reader parses a little ahead of the node it
        // hands out, so it may notice the break before the last good rows are handed out.
        EXPECT_THROW(LevelFeedReader::Read(test::CatalogueFixture("broken.xml"), records), XmlError);
        ASSERT_GE(records.size(), 1u);
        ASSERT_LE(records.size(), 5u);
        for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].title, "Row " + std::to_string(i + 1));
    }
    {
        std::vector<LevelInfo> records;
        EXPECT_THROW(LevelFeedReader::Read(test::CatalogueFixture("bad-moves.xml"), records), LevelParseError);
        EXPECT_EQ(records.size(), 1u) << "the parse ends at the bad row";
    }
    // Not XML, cut short, and a cell that holds an element where text belongs.
    for (const char* text : {"", "not xml at all", "<feed><updated>x</updated>",
                             "<feed xmlns:gsx=\"g\"><gsx:levelid>a<b/>c</gsx:levelid></feed>"}) {
        std::vector<LevelInfo> records;
        EXPECT_THROW(LevelFeedReader::Read(text, records), XmlError) << text;
    }
}

TEST(XmlReader, DeclaredEntitiesAreNeitherFetchedNorExpanded) {
    const std::string text =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE feed [<!ENTITY secret SYSTEM \"file:///etc/hostname\">"
        "<!ENTITY big \"xxxxxxxxxxxxxxxxxxxx\">]>\n"
        "<feed xmlns:gsx=\"g\"><gsx:levelid>A&secret;&big;&amp;B</gsx:levelid><after/></feed>";
    XmlReader reader(text);
    std::string title;
    while (reader.Read())
        if (reader.IsStartElement("gsx:levelid")) {
            title = reader.ReadElementContentAsString();
            EXPECT_TRUE(reader.IsStartElement("after")) << "the reader stops on the node after the end tag";
        }
    EXPECT_EQ(title, "A&B");
}

}  // namespace
}  // namespace pb
