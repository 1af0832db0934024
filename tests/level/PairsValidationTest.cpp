// Twin pairing as the editor and the win check test it: whole codes sorted, taken two at a time.
#include <gtest/gtest.h>

#include <vector>

#include "level/LevelInfo.h"
#include "platform/Log.h"

namespace pb {
namespace {

// Codes fill the board row by row from the top left, so index 9 lands at row 1, column 1. The
// remaining cells keep the default code. At most 64 codes fit.
LevelInfo WithCodes(const std::vector<int>& codes) {
    LevelGrid grid = DefaultLevelGrid();
    for (size_t i = 0; i < codes.size(); ++i) grid[i / 8][i % 8] = codes[i];
    return LevelInfo("pairs", grid);
}

TEST(PairsValidation, Cases) {
    struct Case {
        const char* name;
        std::vector<int> codes;
        int pairValue;
        bool valid;
    };
    // The middle digit picks the balls that count and the last digit is the symbol. Sorted, 241,
    // 340, 341, 240 become 240, 241, 340, 341, so the first pair is 0 with 1 and fails, while 240,
    // 340, 441, 541 pair up evenly.
    const Case cases[] = {
        {"no red balls", {220, 250, 250}, 4, true},
        {"one pair", {240, 340}, 4, true},
        {"two pairs", {241, 240, 241, 240}, 4, true},
        {"odd count", {242, 242, 242}, 4, false},
        {"symbol used twice", {243, 243, 243, 243}, 4, false},
        {"different symbols", {240, 241}, 4, false},
        {"pairs across kinds whose codes interleave", {241, 340, 341, 240}, 4, false},
        {"pairs across kinds that do not interleave", {240, 340, 441, 541}, 4, true},
        {"blue counted, red ignored", {250, 350, 241}, 5, true},
        {"blue odd", {250, 350, 251}, 5, false},
        {"directional cells carry the symbol", {441, 241, 452, 552}, 4, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithCodes(c.codes).PairsValidation(c.pairValue), c.valid) << c.name;
    }
}

TEST(PairsValidation, LogsEachPairItChecks) {
    // The log is shared, so lines left by earlier checks have to go first.
    Log::Clear();
    EXPECT_TRUE(WithCodes({343, 243}).PairsValidation(4));
    EXPECT_TRUE(Log::Contains("Firstball: 3 Secondball: 3"));
}

}  // namespace
}  // namespace pb
