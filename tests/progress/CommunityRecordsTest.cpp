// Won community levels: the indexed records and the count of those won within par.
#include <gtest/gtest.h>

#include "tests/progress/SavedDataFixture.h"

namespace pb {
namespace {

using GDM = GameDataManagement;
using CommunityRecords = test::SavedDataTest;

// Wins on community levels are saved through GameDataManagement, then both its readers and the raw
// store keys are checked. Each distinct level gets one numbered record holding its checksum, "*"
// and its par, and that same text is the key for its best move count. The count with gems is
// worked out by comparing the two.
TEST_F(CommunityRecords, FirstWinAboveParThenAWinWithinPar) {
    LevelInfo level = test::MadeUpLevel(20, 12);
    const std::string composite = level.checksum + "*12";

    // 15 moves is over the par of 12, so the level counts as completed but not as won with gems.
    GDM::SavePlayedCommunityLevelInfo(level, 15);
    EXPECT_EQ(Store().FindString("communityLevel_0"), composite);
    EXPECT_EQ(GDM::LoadLevelData(composite), 15);
    EXPECT_EQ(GDM::GetCommunityLevelsCompleted(), 1);
    EXPECT_EQ(Store().FindInt("myList_count"), 1);
    EXPECT_EQ(GDM::GetCommunityLevelsCompletedWithGems(), 0);

    GDM::SavePlayedCommunityLevelInfo(level, 11);
    EXPECT_EQ(GDM::LoadLevelData(composite), 11);
    EXPECT_EQ(GDM::GetCommunityLevelsCompleted(), 1) << "the same level is recorded once";
    EXPECT_FALSE(Store().HasKey("communityLevel_1"));
    EXPECT_EQ(GDM::GetCommunityLevelsCompletedWithGems(), 1);

    GDM::SavePlayedCommunityLevelInfo(level, 14);
    EXPECT_EQ(GDM::LoadLevelData(composite), 11) << "a worse win keeps the best";
}

TEST_F(CommunityRecords, SeveralLevelsAndBrokenRecords) {
    // The pars are 8, 5 and 20, won in 8, 6 and 3 moves: a win exactly at par counts, one over
    // does not, which gives 2.
    LevelInfo atPar = test::MadeUpLevel(21, 8), over = test::MadeUpLevel(22, 5), under = test::MadeUpLevel(23, 20);
    GDM::SavePlayedCommunityLevelInfo(atPar, 8);
    GDM::SavePlayedCommunityLevelInfo(over, 6);
    GDM::SavePlayedCommunityLevelInfo(under, 3);
    EXPECT_EQ(Store().FindString("communityLevel_1"), over.checksum + "*5");
    EXPECT_EQ(GDM::GetCommunityLevelsCompleted(), 3);
    EXPECT_EQ(GDM::GetCommunityLevelsCompletedWithGems(), 2);

    // A record without its "*par" part, or missing altogether, is not counted.
    Store().SetString("communityLevel_0", atPar.checksum);
    // Without its par the first record drops out, leaving only the win in 3 moves.
    EXPECT_EQ(GDM::GetCommunityLevelsCompletedWithGems(), 1);
    Store().DeleteKey("communityLevel_2");
    EXPECT_EQ(GDM::GetCommunityLevelsCompletedWithGems(), 0);
    // A negative count must be taken as an empty list.
    Store().SetInt("myList_count", -4);
    EXPECT_EQ(GDM::GetCommunityLevelsCompletedWithGems(), 0);
}

}  // namespace
}  // namespace pb
