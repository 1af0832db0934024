/*
 * Packs positions into fixed-length byte keys laid end to end in `keys_`, and finds them through
 * `slots_`, an open-addressed hash table of indices with linear probing. Insert packs, hashes and
 * probes; At unpacks in the same order as Pack. Indices follow insertion order and survive growth,
 * because Grow rebuilds only `slots_`.
 */
#include "rules/PositionTable.h"

#include <cstring>

namespace pb::rules {

PositionTable::PositionTable(const BoardLayout& layout) : layout_(layout) {
    for (int cell = 0; cell < CELLS; ++cell)
        if (layout.Kind(cell) != CellKind::None) cells_.push_back(cell);
    for (int b = 0; b < layout.BallCount(); ++b) {
        const BallInfo& info = layout.Balls()[b];
        bool paired = info.twin != NO_BALL && (info.colour == BallColour::Red || info.colour == BallColour::Blue);
        if (info.startCell == NO_CELL) {
            ballCode_.push_back(0);  // on a gap for good: not part of the key
        } else if (paired) {
            // Numbering from 3 keeps twinned balls clear of codes 1 and 2: the first gets 3, and
            // At subtracts 3 to look it up.
            ballCode_.push_back(uint8_t(3 + twinned_.size()));
            twinned_.push_back(b);
        } else if (info.colour == BallColour::Black) {
            ballCode_.push_back(2);
            black_.push_back(b);
        } else {
            ballCode_.push_back(1);
            whiteLike_.push_back(b);
        }
    }
    keySize_ = cells_.size() + layout.RotatableCells().size();
    if (keySize_ == 0) keySize_ = 1;
    slots_.assign(1024, ABSENT);
}

void PositionTable::Pack(const Position& position, uint8_t* key) const {
    uint8_t onCell[CELLS] = {};
    for (int b = 0; b < layout_.BallCount(); ++b)
        if (OnBoard(position.ballCell[b])) onCell[position.ballCell[b]] = ballCode_[b];
    size_t i = 0;
    for (int cell : cells_) key[i++] = onCell[cell];
    for (int cell : layout_.RotatableCells()) key[i++] = uint8_t(position.direction[cell]);
    if (i == 0) key[0] = 0;
}

uint64_t PositionTable::Hash(const uint8_t* key) const {
    // FNV-1a: keys are short and this runs for every move tried.
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < keySize_; ++i) h = (h ^ key[i]) * 1099511628211ull;
    // Callers keep only the low bits for the slot, so the high ones are folded in.
    return h ^ (h >> 29);
}

void PositionTable::Grow() {
    std::vector<uint32_t> bigger(slots_.size() * 2, ABSENT);
    size_t mask = bigger.size() - 1;
    for (uint32_t index = 0; index < count_; ++index) {
        size_t slot = Hash(&keys_[size_t(index) * keySize_]) & mask;
        while (bigger[slot] != ABSENT) slot = (slot + 1) & mask;
        bigger[slot] = index;
    }
    slots_.swap(bigger);
}

uint32_t PositionTable::Insert(const Position& position, bool& added) {
    uint8_t key[2 * CELLS];
    Pack(position, key);
    size_t mask = slots_.size() - 1;
    size_t slot = Hash(key) & mask;
    while (slots_[slot] != ABSENT) {
        uint32_t index = slots_[slot];
        if (std::memcmp(&keys_[size_t(index) * keySize_], key, keySize_) == 0) {
            added = false;
            return index;
        }
        slot = (slot + 1) & mask;
    }
    added = true;
    uint32_t index = count_++;
    keys_.insert(keys_.end(), key, key + keySize_);
    slots_[slot] = index;
    // Staying at most half full guarantees the probe loops an ABSENT slot to stop at. The 513th
    // position takes 1024 slots to 2048, still a power of two as the mask needs.
    if (size_t(count_) * 2 > slots_.size()) Grow();
    return index;
}

// The ball numbering may differ from what was inserted: interchangeable balls are dealt out in
// cell order, so whites 0 on cell 9 and 1 on cell 4 come back as 0 on 4 and 1 on 9. A ball missing
// from the key comes back as NO_CELL, even if it was GONE.
Position PositionTable::At(uint32_t index) const {
    Position p;
    p.ballCell.fill(int8_t(NO_CELL));
    for (int cell = 0; cell < CELLS; ++cell) p.direction[cell] = layout_.StartDirection(cell);
    const uint8_t* key = &keys_[size_t(index) * keySize_];
    size_t white = 0, black = 0, i = 0;
    for (int cell : cells_) {
        uint8_t code = key[i++];
        if (code == 1) p.ballCell[whiteLike_[white++]] = int8_t(cell);
        else if (code == 2) p.ballCell[black_[black++]] = int8_t(cell);
        else if (code >= 3) p.ballCell[twinned_[code - 3]] = int8_t(cell);
    }
    for (int cell : layout_.RotatableCells()) p.direction[cell] = Dir(key[i++]);
    return p;
}

}  // namespace pb::rules
