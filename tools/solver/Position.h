// The moving part of a board at rest: the cell of every ball and the direction of every
// directional cell. A small value, copied freely by the search.
#pragma once

#include <array>
#include <cstdint>

#include "tools/solver/BoardLayout.h"

namespace pb::solver {

constexpr int kMaxBalls = kCells;

struct Position {
    std::array<int8_t, kMaxBalls> ballCell{};  // by ball index; kNoCell for a ball on a gap
    std::array<Dir, kCells> direction{};      // by cell; read only on directional cells

    static Position Start(const BoardLayout& layout);
    bool operator==(const Position&) const = default;
};

}  // namespace pb::solver
