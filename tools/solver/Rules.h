// One player move applied to rest, in the order the game runs it:
//
// 1. The push: the ball shoves the run of balls ahead of it one cell along; then, across the
//    cell it left, the furthest directional cell holding a ball in the perpendicular line may
//    push its ball (a re-trigger, itself a full push that may re-trigger).
// 2. Directional carries in waves: at the next physics step every directional cell that holds
//    a ball it did not hold at the step before starts a 0.2 s wait for that ball, in build
//    order; all waits of one step end in the same frame, in that order, and each pushes its
//    ball from wherever it is then, in the cell's direction at that moment, if it can.
// 3. Once nothing moves, a red ball's twin moves the opposite way and a blue ball's twin the
//    same way, when it can; its carries follow as in step 2.
// 4. The win test.
//
// Carries and re-triggers are bounded the way the board bounds them: within one player move a
// directional cell pushes a given ball at most once, so a ball riding round a closed loop of
// directional cells stops where the loop would repeat. The twin's move, like the player's,
// begins a new player move for this count.
#pragma once

#include "tools/solver/BoardLayout.h"
#include "tools/solver/Position.h"

namespace pb::solver {

enum class MoveResult : uint8_t {
    Blocked,  // the ball cannot move that way: no move is counted
    Settled   // the move was made and the board came to rest
};

// What happened during one move, for level design tools; the search passes none.
struct MoveTrace {
    int longestPush = 0;       // most balls shoved in one push
    int carries = 0;           // pushes by directional cells
    int retriggers = 0;        // pushes across a vacated cell
    int boundStops = 0;        // pushes refused because that cell had pushed that ball already
    bool twinMoved = false;
    bool blackPushed = false;  // a black ball changed cell
};

class Rules {
public:
    explicit Rules(const BoardLayout& layout) : layout_(layout) {}

    // The board a level starts from: balls built on directional cells are carried on at once.
    void Settle(Position& position) const;

    // The player drags `ball` towards `dir`.
    MoveResult Apply(Position& position, int ball, Dir dir, MoveTrace* trace = nullptr) const;

    // Whether the player can drag this ball at all (black balls only shake; balls on gaps
    // have no cell to leave).
    bool IsPlayable(int ball) const;

    // A tap turns an empty rotatable cell one step counter-clockwise; a ball on the cell
    // catches the touch instead.
    bool CanTap(const Position& position, int cell) const;
    void Tap(Position& position, int cell) const;

    // Every goal holds a ball that is not black; a board without goals is never won.
    bool IsWon(const Position& position) const;

    const BoardLayout& Layout() const { return layout_; }

private:
    const BoardLayout& layout_;
};

}  // namespace pb::solver
