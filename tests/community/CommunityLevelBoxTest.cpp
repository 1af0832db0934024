// The words of a level box: long titles cut by characters, not bytes, and the play count.
#include <gtest/gtest.h>

#include "community/CommunityLevelBox.h"

namespace pb::test {
namespace {

TEST(CommunityLevelBox, LongTitlesAreCutByCharactersWithAnEllipsis) {
    struct Case {
        const char* title;
        int length;
        const char* shown;
    };
    const Case cases[] = {
        {"Gridlock", 13, "Gridlock"},
        {"Exactly13Char", 13, "Exactly13Char"},
        {"The Long Way Round", 13, "The Long Way\xe2\x80\xa6"},
        // Fourteen two-byte letters: the cut falls between letters, not inside one.
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         13, "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xe2\x80\xa6"},
        {"\xe5\xb1\xb1\xe5\xb7\x9d", 2, "\xe5\xb1\xb1\xe5\xb7\x9d"},
        {"\xe5\xb1\xb1\xe5\xb7\x9d\xe6\xb5\xb7", 2, "\xe5\xb1\xb1\xe2\x80\xa6"},
        {"", 13, ""},
        {"No limit at all", 0, "No limit at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(CommunityLevelBox::Shortened(c.title, c.length), c.shown);
    }
}

TEST(CommunityLevelBox, PlaysAndMakerReadAsWords) {
    EXPECT_EQ(CommunityLevelBox::PlaysText(1), "1 play");
    EXPECT_EQ(CommunityLevelBox::PlaysText(0), "0 plays");
    EXPECT_EQ(CommunityLevelBox::PlaysText(12), "12 plays");
    EXPECT_EQ(CommunityLevelBox::OwnerText("Ann"), "by Ann");
    EXPECT_EQ(CommunityLevelBox::OwnerText(""), "");
}

}  // namespace
}  // namespace pb::test
