// The words of a level box: the maker and the play count. (How a long title is cut is the
// UTF-8 helper's, tested with it and through the screen's boxes.)
#include <gtest/gtest.h>

#include "community/CommunityLevelBox.h"

namespace pb::test {
namespace {

TEST(CommunityLevelBox, PlaysAndMakerReadAsWords) {
    EXPECT_EQ(CommunityLevelBox::PlaysText(1), "1 play");
    EXPECT_EQ(CommunityLevelBox::PlaysText(0), "0 plays");
    EXPECT_EQ(CommunityLevelBox::PlaysText(12), "12 plays");
    EXPECT_EQ(CommunityLevelBox::OwnerText("Ann"), "by Ann");
    EXPECT_EQ(CommunityLevelBox::OwnerText(""), "");
}

}  // namespace
}  // namespace pb::test
