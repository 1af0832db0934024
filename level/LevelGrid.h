// The 8 by 8 board of cell codes that every level carries, indexed [row][column]; row 0 is the
// top of the board, column 0 its left edge.
#pragma once

#include <array>
#include <cstdint>

namespace pb {

constexpr int LEVEL_ROWS = 8;
constexpr int LEVEL_COLUMNS = 8;
// The code of a cell that is not there: an empty board is 64 of these.
constexpr int32_t EMPTY_CELL_CODE = 110;

using LevelGrid = std::array<std::array<int32_t, LEVEL_COLUMNS>, LEVEL_ROWS>;

// A board with no cells at all.
inline LevelGrid DefaultLevelGrid() {
    LevelGrid grid;
    for (auto& row : grid) row.fill(EMPTY_CELL_CODE);
    return grid;
}

}  // namespace pb
