// The set of positions a search has reached, each stored once as a packed key: one byte per
// existing cell naming what is on it, then the direction of each rotatable cell. White balls
// are interchangeable, and so are black balls and red or blue balls without a twin (they
// move exactly like white ones), so one key stands for every way of numbering them.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/BoardLayout.h"
#include "rules/Position.h"

namespace pb::rules {

class PositionTable {
public:
    static constexpr uint32_t ABSENT = UINT32_MAX;

    explicit PositionTable(const BoardLayout& layout);

    // The index of the position, adding it when new; `added` says which.
    uint32_t Insert(const Position& position, bool& added);
    Position At(uint32_t index) const;
    uint32_t Size() const { return count_; }

private:
    void Pack(const Position& position, uint8_t* key) const;
    uint64_t Hash(const uint8_t* key) const;
    void Grow();

    const BoardLayout& layout_;
    std::vector<int> cells_;          // the cells that exist, in order
    std::vector<uint8_t> ballCode_;   // by ball: 1 white-like, 2 black, 3 + n the n-th twinned ball
    std::vector<int> whiteLike_, black_, twinned_;  // balls of each kind, for unpacking
    size_t keySize_ = 0;
    uint32_t count_ = 0;
    std::vector<uint8_t> keys_;
    std::vector<uint32_t> slots_;
};

}  // namespace pb::rules
