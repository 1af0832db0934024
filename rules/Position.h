// The moving part of a board at rest: the cell of every ball and the direction of every
// directional cell. A small value: the search copies it freely, and undo keeps a stack of them.
#pragma once

#include <array>
#include <cstdint>

#include "rules/BoardLayout.h"

namespace pb::rules {

constexpr int MAX_BALLS = CELLS;

struct Position {
    std::array<int8_t, MAX_BALLS> ballCell{};  // by ball index; NO_CELL on a gap, GONE destroyed
    std::array<Dir, CELLS> direction{};      // by cell; read only on directional cells

    // Every ball on the cell it is built on, every directional cell pointing as built; the
    // balls built on directional cells have not been carried on yet (Rules::Settle does that).
    static Position Start(const BoardLayout& layout);
    bool operator==(const Position&) const = default;
};

}  // namespace pb::rules
