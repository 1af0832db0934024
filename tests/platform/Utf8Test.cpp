/*
 * Checks cutting UTF-8 text to a number of characters, either plainly or with an ellipsis marking
 * the cut, through one table run over both functions.
 */
#include <gtest/gtest.h>

#include "platform/Utf8.h"

namespace pb {
namespace {

TEST(Utf8, CutsByCharactersNeverInsideOne) {
    struct Case {
        const char* text;
        size_t limit;
        const char* prefix;
        const char* shortened;
    };
    // The ellipsis counts towards the limit: 12 leaves 11 letters of "Round the Bend". A space
    // before it is dropped, so "Stepping Stones" at 10 gives only nine characters. Limit 0 empties
    // the prefix but leaves the shortened text whole.
    const Case cases[] = {
        {"Round the Bend", 12, "Round the Be", "Round the B\xe2\x80\xa6"},
        {"Stepping Stones", 10, "Stepping S", "Stepping\xe2\x80\xa6"},
        {"First Push", 12, "First Push", "First Push"},
        {"Exactly12chr", 12, "Exactly12chr", "Exactly12chr"},
        {"Caf\xc3\xa9 \xc3\xa9t\xc3\xa9", 4, "Caf\xc3\xa9", "Caf\xe2\x80\xa6"},  // "Café été"
        {"\xd9\x84\xd8\xb9\xd8\xa8\xd8\xa9", 2, "\xd9\x84\xd8\xb9", "\xd9\x84\xe2\x80\xa6"},  // Arabic, two bytes each
        {"", 3, "", ""},
        {"Any", 0, "", "Any"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8Prefix(c.text, c.limit), c.prefix) << c.text << " / " << c.limit;
        EXPECT_EQ(Utf8Shortened(c.text, c.limit), c.shortened) << c.text << " / " << c.limit;
    }
}

}  // namespace
}  // namespace pb
