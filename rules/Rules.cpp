#include "rules/Rules.h"

#include <algorithm>
#include <vector>

namespace pb::rules {

namespace {

// An event that moves no ball: an arrival, a stop, a turn, a destruction, the win.
void Tell(MoveLog* events, Happened what, int ball, int cell, Dir dir, int wave, int from = NO_CELL) {
    if (!events) return;
    MoveEvent e;
    e.what = what;
    e.ball = int8_t(ball);
    e.from = int8_t(from);
    e.cell = int8_t(cell);
    e.dir = dir;
    e.wave = uint16_t(wave);
    events->push_back(e);
}

// One player move in progress: the board with its cell-to-ball links, what each directional
// cell saw at the last physics step, and which cell has pushed which ball in this move. It
// writes what happens to `log_` when there is one; the search passes none.
class Simulation {
public:
    Simulation(const BoardLayout& layout, Position& position, bool atRest, MoveLog* log = nullptr)
        : layout_(layout), position_(position), log_(log) {
        cellBall_.fill(int8_t(NO_BALL));
        seen_.fill(int8_t(NO_BALL));
        for (int b = 0; b < layout.BallCount(); ++b)
            if (OnBoard(position.ballCell[b])) cellBall_[position.ballCell[b]] = int8_t(b);
        // At rest every directional cell has already seen the ball it holds; a board that was
        // just built has seen nothing yet.
        if (atRest) seen_ = cellBall_;
    }

    int BallAt(int cell) const { return cellBall_[cell]; }

    bool CanMove(int ball, Dir d) const {
        int cell = position_.ballCell[ball];
        if (!OnBoard(cell)) return false;
        for (;;) {
            cell = layout_.Link(cell, d);
            if (cell == NO_CELL) return false;
            if (cellBall_[cell] == NO_BALL) return true;
        }
    }

    // A push the player (or the twin rule) makes: it begins a new player move for the bound.
    void PlayerMove(int ball, Dir d, Happened cause) {
        claims_ = 0;
        wave_ = 0;
        Move(ball, d, cause, NO_CELL);
    }

    // Carries until nothing moves. Every wave is the set of directional cells that found a
    // new ball at one physics step; the bound on pushes per player move ends every chain.
    void RunCarries() {
        // (ball, cell), in the order the waits end; left uninitialised, this runs for every move
        // the search tries.
        int8_t pendingBall[CELLS], pendingCell[CELLS];
        for (;;) {
            int count = 0;
            for (int cell : layout_.DirectionalCells()) {
                int8_t ball = cellBall_[cell];
                if (ball != NO_BALL && ball != seen_[cell]) {
                    pendingBall[count] = ball;
                    pendingCell[count++] = int8_t(cell);
                }
                seen_[cell] = ball;
            }
            if (count == 0) return;
            ++wave_;
            if (log_)
                for (int i = 0; i < count; ++i) Note(Happened::Arrived, pendingBall[i], pendingCell[i]);
            for (int i = 0; i < count; ++i) PushOn(pendingCell[i], pendingBall[i], Happened::Carried);
        }
    }

    // The last directional cell holding a ball on the way from `from` in direction d.
    int FurthestDirectional(int from, Dir d) const {
        int found = NO_CELL;
        for (int cell = layout_.Link(from, d); cell != NO_CELL; cell = layout_.Link(cell, d))
            if (layout_.IsDirectional(cell) && cellBall_[cell] != NO_BALL) found = cell;
        return found;
    }

    int FirstEmpty(int from, Dir d) const {
        for (int cell = layout_.Link(from, d); cell != NO_CELL; cell = layout_.Link(cell, d))
            if (cellBall_[cell] == NO_BALL) return cell;
        return NO_CELL;
    }

private:
    // The push; callers have asked CanMove first. `by` is the directional cell that pushes,
    // for carries and re-triggers.
    void Move(int ball, Dir d, Happened cause, int by) {
        int origin = position_.ballCell[ball];
        int chain[CELLS];
        int k = 0;
        for (int cell = origin; cell != NO_CELL && cellBall_[cell] != NO_BALL; cell = layout_.Link(cell, d))
            chain[k++] = cell;
        // Front ball first, so each ball moves into a cell that has just been vacated.
        for (int i = k - 1; i >= 0; --i) {
            int from = chain[i];
            int to = layout_.Link(from, d);
            int8_t moving = cellBall_[from];
            cellBall_[to] = moving;
            cellBall_[from] = int8_t(NO_BALL);
            position_.ballCell[moving] = int8_t(to);
            if (log_) {
                MoveEvent e;
                e.what = cause;
                e.ball = moving;
                e.from = int8_t(from);
                e.to = int8_t(to);
                e.cell = int8_t(by);
                e.dir = d;
                e.rank = uint8_t(i + 1);
                e.wave = uint16_t(wave_);
                log_->push_back(e);
            }
        }
        Retrigger(origin, d);
    }

    // Across the vacated cell: first the line on one side, then, only when that side has no
    // directional cell pointing back at the cell, the other.
    void Retrigger(int origin, Dir moved) {
        Dir firstSide = IsHorizontal(moved) ? Up : Right;
        Dir secondSide = Opposite(firstSide);
        int first = FurthestDirectional(origin, firstSide);
        if (first != NO_CELL && position_.direction[first] == Opposite(firstSide)) {
            PushOn(first, cellBall_[first], Happened::Retriggered);
            return;
        }
        int second = FurthestDirectional(origin, secondSide);
        if (second != NO_CELL && position_.direction[second] == Opposite(secondSide))
            PushOn(second, cellBall_[second], Happened::Retriggered);
    }

    // A directional cell pushes a ball in its current direction, if the ball can go and the
    // cell has not pushed that ball before in this player move.
    void PushOn(int cell, int ball, Happened cause) {
        Dir d = position_.direction[cell];
        if (!CanMove(ball, d)) return;
        uint16_t claim = uint16_t(ball * CELLS + cell);
        if (std::find(claimed_, claimed_ + claims_, claim) != claimed_ + claims_) {
            if (log_) Note(Happened::Stopped, ball, cell);
            return;
        }
        claimed_[claims_++] = claim;
        Move(ball, d, cause, cell);
    }

    void Note(Happened what, int ball, int cell) { Tell(log_, what, ball, cell, position_.direction[cell], wave_); }

    const BoardLayout& layout_;
    Position& position_;
    std::array<int8_t, CELLS> cellBall_;
    std::array<int8_t, CELLS> seen_;
    // The (ball, cell) pushes made in this player move. They are distinct pairs, so there are
    // never more than this many; left uninitialised, like the search's other scratch space.
    static constexpr int MAX_CLAIMS = MAX_BALLS * CELLS;
    uint16_t claimed_[MAX_CLAIMS];
    int claims_ = 0;
    int wave_ = 0;
    MoveLog* log_ = nullptr;
};

}  // namespace

void Rules::Settle(Position& state, MoveLog* events) const {
    Simulation sim(layout_, state, false, events);
    sim.RunCarries();
}

bool Rules::IsPlayable(int ball) const {
    const BallInfo& info = layout_.Balls()[ball];
    return info.colour != BallColour::Black && info.startCell != NO_CELL;
}

bool Rules::CanPush(const Position& state, int ball, Dir dir) const {
    Position copy = state;
    return Simulation(layout_, copy, true).CanMove(ball, dir);
}

MoveResult Rules::Push(Position& state, int ball, Dir dir, MoveLog* events) const {
    Simulation sim(layout_, state, true, events);
    if (!sim.CanMove(ball, dir)) return MoveResult::Blocked;
    sim.PlayerMove(ball, dir, Happened::Pushed);
    sim.RunCarries();
    return MoveResult::Settled;
}

MoveResult Rules::Apply(Position& state, int ball, Dir dir, MoveLog* events) const {
    Simulation sim(layout_, state, true, events);
    if (!IsPlayable(ball) || !sim.CanMove(ball, dir)) return MoveResult::Blocked;
    sim.PlayerMove(ball, dir, Happened::Pushed);
    sim.RunCarries();
    const BallInfo& info = layout_.Balls()[ball];
    if (info.twin != NO_BALL && (info.colour == BallColour::Red || info.colour == BallColour::Blue)) {
        Dir twinDir = info.colour == BallColour::Blue ? dir : Opposite(dir);
        if (sim.CanMove(info.twin, twinDir)) {
            sim.PlayerMove(info.twin, twinDir, Happened::TwinMoved);
            sim.RunCarries();
        }
    }
    if (events && IsWon(state)) Tell(events, Happened::Won, NO_BALL, NO_CELL, Right, 0);
    return MoveResult::Settled;
}

Outcome Rules::Apply(const Position& state, const Move& move) const {
    Outcome out;
    out.state = state;
    if (move.kind == Move::Kind::Tap)
        out.result = Tap(out.state, move.cell, &out.events) ? MoveResult::Settled : MoveResult::Blocked;
    else
        out.result = Apply(out.state, move.ball, move.dir, &out.events);
    return out;
}

bool Rules::CanTap(const Position& state, int cell) const {
    return layout_.Kind(cell) == CellKind::Rotatable && BallAt(state, cell) == NO_BALL;
}

bool Rules::Tap(Position& state, int cell, MoveLog* events) const {
    if (cell < 0 || cell >= CELLS || layout_.Kind(cell) != CellKind::Rotatable) return false;
    state.direction[cell] = Dir((state.direction[cell] + 1) & 3);
    Tell(events, Happened::Turned, NO_BALL, cell, state.direction[cell], 0);
    return true;
}

bool Rules::Destroy(Position& state, int ball, MoveLog* events) const {
    if (ball < 0 || ball >= layout_.BallCount() || state.ballCell[ball] == GONE) return false;
    Tell(events, Happened::Destroyed, ball, NO_CELL, Right, 0, state.ballCell[ball]);
    state.ballCell[ball] = int8_t(GONE);
    return true;
}

Position Rules::Restore(const Position& now, const Position& saved) const {
    Position restored = saved;
    restored.direction = now.direction;
    for (int b = 0; b < layout_.BallCount(); ++b)
        if (now.ballCell[b] == GONE) restored.ballCell[b] = int8_t(GONE);
    return restored;
}

bool Rules::IsWon(const Position& state) const {
    if (layout_.Goals().empty()) return false;
    for (int goal : layout_.Goals()) {
        int b = BallAt(state, goal);
        if (b == NO_BALL || layout_.Balls()[b].colour == BallColour::Black) return false;
    }
    return true;
}

int Rules::BallAt(const Position& state, int cell) const {
    for (int b = 0; b < layout_.BallCount(); ++b)
        if (state.ballCell[b] == cell) return b;
    return NO_BALL;
}

int Rules::FirstEmpty(const Position& state, int cell, Dir d) const {
    Position copy = state;
    return Simulation(layout_, copy, true).FirstEmpty(cell, d);
}

int Rules::FurthestDirectional(const Position& state, int cell, Dir d) const {
    Position copy = state;
    return Simulation(layout_, copy, true).FurthestDirectional(cell, d);
}

}  // namespace pb::rules
