// The moving part of a board at rest: the cell of every ball and the direction of every
// directional cell. A small value: the search copies it freely, and undo keeps a stack of them.
#pragma once

#include <array>
#include <cstdint>

#include "rules/BoardLayout.h"

namespace pb::rules {

constexpr int kMaxBalls = kCells;

struct Position {
    std::array<int8_t, kMaxBalls> ballCell{};  // by ball index; kNoCell on a gap, kGone destroyed
    std::array<Dir, kCells> direction{};      // by cell; read only on directional cells

    // Every ball on the cell it is built on, every directional cell pointing as built; the
    // balls built on directional cells have not been carried on yet (Rules::Settle does that).
    static Position Start(const BoardLayout& layout);
    bool operator==(const Position&) const = default;
};

}  // namespace pb::rules
