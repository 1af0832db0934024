// Made-up levels for the flow tests.
#pragma once

#include <string>

#include "level/LevelInfo.h"

namespace pb::test {

// A level won with one push to the right: a row of holes with a white ball next to the goal.
// Each level's row differs (and the later ones carry extra holes, one more for every eight), so
// each of the first 56 has its own checksum; its best count is `par`.
inline LevelInfo OneRowLevel(int n, int par) {
    LevelGrid grid = DefaultLevelGrid();
    int row = n % 8;
    for (int c = 0; c < 6; ++c) grid[row][c] = 210;
    grid[row][4] = 220;
    grid[row][5] = 310;
    for (int extra = 0; extra < n / 8 && extra < 6; ++extra) grid[(row + 2 + extra) % 8][7] = 210;
    LevelInfo level("Made-up " + std::to_string(n), grid);
    level.moves = par;
    return level;
}

}  // namespace pb::test
