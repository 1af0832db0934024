// Boards for tests written as rows of cell codes.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "level/LevelInfo.h"

namespace pb::test {

// Rows of codes separated by spaces, top row first; missing codes and rows are gaps (110).
inline LevelGrid Board(const std::vector<std::string>& rows) {
    LevelGrid grid = DefaultLevelGrid();
    for (size_t row = 0; row < rows.size(); ++row) {
        std::istringstream codes(rows[row]);
        int code, column = 0;
        while (codes >> code) grid[row][column++] = code;
    }
    return grid;
}

}  // namespace pb::test
