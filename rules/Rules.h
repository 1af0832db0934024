// The board's rules: one player move applied to rest, in the order the game runs it.
//
// 1. The push: the ball shoves the run of balls ahead of it one cell along; then, across the
//    cell it left, the furthest directional cell holding a ball in the perpendicular line may
//    push its ball (a re-trigger, itself a full push that may re-trigger).
// 2. Directional carries in waves: at the next physics step every directional cell that holds
//    a ball it did not hold at the step before starts a short wait for that ball, in build
//    order; all waits of one step end together, in that order, and each pushes its ball from
//    wherever it is then, in the cell's direction at that moment, if it can.
// 3. Once nothing moves, a red ball's twin moves the opposite way and a blue ball's twin the
//    same way, when it can; its carries follow as in step 2.
// 4. The win test.
//
// Carries and re-triggers are bounded: within one player move a directional cell pushes a
// given ball at most once, so a ball riding round a closed loop of directional cells stops
// where the loop would repeat. The twin's move, like the player's, begins a new player move
// for this count.
//
// Nothing here draws or waits: a move returns the new state and, when asked, the list of what
// happened (rules/MoveEvent.h), which the board on screen replays with the game's timings.
#pragma once

#include "rules/BoardLayout.h"
#include "rules/MoveEvent.h"
#include "rules/Position.h"

namespace pb::rules {

enum class MoveResult : uint8_t {
    Blocked,  // the ball cannot move that way (or the cell does not turn): nothing changes
    Settled   // the move was made and the board came to rest
};

// What the player does: drag a ball one cell, or tap a rotatable cell.
struct Move {
    enum class Kind : uint8_t { Drag, Tap };
    Kind kind = Kind::Drag;
    int ball = NO_BALL;  // drags
    Dir dir = Right;     // drags
    int cell = NO_CELL;  // taps

    static Move DragOf(int ball, Dir dir) { return {Kind::Drag, ball, dir, NO_CELL}; }
    static Move TapOn(int cell) { return {Kind::Tap, NO_BALL, Right, cell}; }
};

struct Outcome {
    MoveResult result = MoveResult::Blocked;
    Position state;  // the board at rest after the move (as it was when blocked)
    MoveLog events;  // what happened, in order
};

class Rules {
public:
    explicit Rules(const BoardLayout& layout) : layout_(layout) {}

    // The player's move, from a board at rest to the board at rest again.
    Outcome Apply(const Position& state, const Move& move) const;
    // The same drag in place, for the search: no copy, and the events only when asked.
    MoveResult Apply(Position& state, int ball, Dir dir, MoveLog* events = nullptr) const;

    // A push of one ball with its re-triggers and carries, as step 1 and 2 above: what a
    // drag does before the twin moves.
    MoveResult Push(Position& state, int ball, Dir dir, MoveLog* events = nullptr) const;
    // Whether the unbroken run of balls ahead of the ball ends in an empty cell before the
    // links run out (a black ball can be pushed; IsPlayable says who may be dragged).
    bool CanPush(const Position& state, int ball, Dir dir) const;

    // The board a level starts from: balls built on directional cells are carried on, from the
    // first physics step on.
    void Settle(Position& state, MoveLog* events = nullptr) const;

    // Whether the player can drag this ball at all (black balls only shake; balls on gaps
    // have no cell to leave).
    bool IsPlayable(int ball) const;

    // A tap turns a rotatable cell one step counter-clockwise, whatever it holds; the ball on
    // it is not pushed. CanTap says whether a tap on the cell's middle reaches the cell: a ball
    // on it catches that touch instead.
    bool CanTap(const Position& state, int cell) const;
    bool Tap(Position& state, int cell, MoveLog* events = nullptr) const;

    // The destroyer takes a ball off the board. Not a move: nothing else happens.
    bool Destroy(Position& state, int ball, MoveLog* events = nullptr) const;

    // Undo: every ball back on the cell it held in `saved`, except that a ball destroyed
    // since stays gone, and every rotatable cell keeps the way it points now.
    Position Restore(const Position& now, const Position& saved) const;

    // Every goal holds a ball that is not black; a board without goals is never won.
    bool IsWon(const Position& state) const;

    // The ball on a cell, or NO_BALL.
    int BallAt(const Position& state, int cell) const;
    // Along the links from `cell` towards d (the cell itself not counted): the first cell
    // without a ball, and the last directional cell holding one; NO_CELL when there is none.
    int FirstEmpty(const Position& state, int cell, Dir d) const;
    int FurthestDirectional(const Position& state, int cell, Dir d) const;

    const BoardLayout& Layout() const { return layout_; }

private:
    const BoardLayout& layout_;
};

}  // namespace pb::rules
