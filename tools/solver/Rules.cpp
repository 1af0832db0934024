#include "tools/solver/Rules.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace pb::solver {

namespace {

// One player move in progress: the board with its cell-to-ball links, what each directional
// cell saw at the last physics step, and which cell has pushed which ball in this move.
class Simulation {
public:
    Simulation(const BoardLayout& layout, Position& position, bool atRest, MoveTrace* trace = nullptr)
        : layout_(layout), position_(position), trace_(trace) {
        cellBall_.fill(int8_t(kNoBall));
        seen_.fill(int8_t(kNoBall));
        for (int b = 0; b < layout.BallCount(); ++b)
            if (position.ballCell[b] != kNoCell) cellBall_[position.ballCell[b]] = int8_t(b);
        // At rest every directional cell has already seen the ball it holds; a board that was
        // just built has seen nothing yet.
        if (atRest) seen_ = cellBall_;
    }

    bool CanMove(int ball, Dir d) const {
        int cell = position_.ballCell[ball];
        if (cell == kNoCell) return false;
        for (;;) {
            cell = layout_.Link(cell, d);
            if (cell == kNoCell) return false;
            if (cellBall_[cell] == kNoBall) return true;
        }
    }

    // A push the player (or the twin rule) makes: it begins a new player move for the bound.
    void PlayerMove(int ball, Dir d) {
        claims_.clear();
        Move(ball, d);
    }

    // The push; callers have asked CanMove first.
    void Move(int ball, Dir d) {
        int origin = position_.ballCell[ball];
        int chain[kCells];
        int k = 0;
        for (int cell = origin; cell != kNoCell && cellBall_[cell] != kNoBall; cell = layout_.Link(cell, d))
            chain[k++] = cell;
        for (int i = k - 1; i >= 0; --i) {
            int from = chain[i];
            int to = layout_.Link(from, d);
            int8_t moving = cellBall_[from];
            cellBall_[to] = moving;
            cellBall_[from] = int8_t(kNoBall);
            position_.ballCell[moving] = int8_t(to);
            if (trace_ && layout_.Balls()[moving].colour == BallColour::Black) trace_->blackPushed = true;
        }
        if (trace_) trace_->longestPush = std::max(trace_->longestPush, k);
        Retrigger(origin, d);
    }

    // Carries until nothing moves. Every wave is the set of directional cells that found a
    // new ball at one physics step; the bound on pushes per player move ends every chain.
    void RunCarries() {
        std::vector<std::pair<int, int>> pending;  // (ball, cell), in the order the waits end
        for (;;) {
            pending.clear();
            for (int cell : layout_.DirectionalCells()) {
                int8_t ball = cellBall_[cell];
                if (ball != kNoBall && ball != seen_[cell]) pending.emplace_back(ball, cell);
                seen_[cell] = ball;
            }
            if (pending.empty()) return;
            for (auto [ball, cell] : pending)
                if (PushOn(cell, ball) && trace_) ++trace_->carries;
        }
    }

private:
    // The last directional cell holding a ball on the way from `from` in direction d.
    int FurthestDirectional(int from, Dir d) const {
        int found = kNoCell;
        for (int cell = layout_.Link(from, d); cell != kNoCell; cell = layout_.Link(cell, d))
            if (layout_.IsDirectional(cell) && cellBall_[cell] != kNoBall) found = cell;
        return found;
    }

    // Across the vacated cell: first the line on one side, then, only when that side has no
    // directional cell pointing back at the cell, the other.
    void Retrigger(int origin, Dir moved) {
        Dir firstSide = IsHorizontal(moved) ? Up : Right;
        Dir secondSide = Opposite(firstSide);
        int first = FurthestDirectional(origin, firstSide);
        if (first != kNoCell && position_.direction[first] == Opposite(firstSide)) {
            if (PushOn(first, cellBall_[first]) && trace_) ++trace_->retriggers;
            return;
        }
        int second = FurthestDirectional(origin, secondSide);
        if (second != kNoCell && position_.direction[second] == Opposite(secondSide))
            if (PushOn(second, cellBall_[second]) && trace_) ++trace_->retriggers;
    }

    // A directional cell pushes a ball in its current direction, if the ball can go and the
    // cell has not pushed that ball before in this player move.
    bool PushOn(int cell, int ball) {
        Dir d = position_.direction[cell];
        if (!CanMove(ball, d)) return false;
        uint16_t claim = uint16_t(ball * kCells + cell);
        if (std::find(claims_.begin(), claims_.end(), claim) != claims_.end()) {
            if (trace_) ++trace_->boundStops;
            return false;
        }
        claims_.push_back(claim);
        Move(ball, d);
        return true;
    }

    const BoardLayout& layout_;
    Position& position_;
    std::array<int8_t, kCells> cellBall_;
    std::array<int8_t, kCells> seen_;
    std::vector<uint16_t> claims_;  // (ball, cell) pushes made in this player move
    MoveTrace* trace_ = nullptr;
};

}  // namespace

void Rules::Settle(Position& position) const {
    Simulation sim(layout_, position, false);
    sim.RunCarries();
}

bool Rules::IsPlayable(int ball) const {
    const BallInfo& info = layout_.Balls()[ball];
    return info.colour != BallColour::Black && info.startCell != kNoCell;
}

MoveResult Rules::Apply(Position& position, int ball, Dir dir, MoveTrace* trace) const {
    Simulation sim(layout_, position, true, trace);
    if (!IsPlayable(ball) || !sim.CanMove(ball, dir)) return MoveResult::Blocked;
    sim.PlayerMove(ball, dir);
    sim.RunCarries();
    const BallInfo& info = layout_.Balls()[ball];
    if (info.twin != kNoBall && (info.colour == BallColour::Red || info.colour == BallColour::Blue)) {
        Dir twinDir = info.colour == BallColour::Blue ? dir : Opposite(dir);
        if (sim.CanMove(info.twin, twinDir)) {
            if (trace) trace->twinMoved = true;
            sim.PlayerMove(info.twin, twinDir);
            sim.RunCarries();
        }
    }
    return MoveResult::Settled;
}

bool Rules::CanTap(const Position& position, int cell) const {
    if (layout_.Kind(cell) != CellKind::Rotatable) return false;
    for (int b = 0; b < layout_.BallCount(); ++b)
        if (position.ballCell[b] == cell) return false;
    return true;
}

void Rules::Tap(Position& position, int cell) const {
    position.direction[cell] = Dir((position.direction[cell] + 1) & 3);
}

bool Rules::IsWon(const Position& position) const {
    if (layout_.Goals().empty()) return false;
    std::array<int8_t, kCells> cellBall;
    cellBall.fill(int8_t(kNoBall));
    for (int b = 0; b < layout_.BallCount(); ++b)
        if (position.ballCell[b] != kNoCell) cellBall[position.ballCell[b]] = int8_t(b);
    for (int goal : layout_.Goals()) {
        int b = cellBall[goal];
        if (b == kNoBall || layout_.Balls()[b].colour == BallColour::Black) return false;
    }
    return true;
}

}  // namespace pb::solver
