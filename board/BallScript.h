// A ball on the board: its picture and the cell it belongs to on screen. Where it may go and
// what a push does are the rules' (rules/Rules.h), asked through its board; the board's replay
// relinks the ball at once (Shift) and the picture follows a moment later, staggered so the
// ball at the back of a push moves first.
//
// White and black balls use this class as it is; red and blue balls extend it with a pair
// symbol and a twin.
#pragma once

#include "engine/Behaviour.h"
#include "level/Direction.h"

namespace pb {

class Grid;
class LevelBuilder;

class BallScript : public Component<BallScript> {
public:
    // The stagger between the pictures of one push.
    static constexpr float delay = 0.035f;
    // How long a picture is in motion towards its target after it sets off.
    static constexpr float MOTION_TIME = 0.6f;
    static constexpr float RETURN_TIME = 0.2f;
    // Balls rest just in front of the cells.
    static constexpr float RESTING_DEPTH = -1;

    Ref<Grid> grid;  // empty only for a ball built on a gap (or destroyed)
    Ref<LevelBuilder> board;  // the board it was built on, which holds the rules' state
    int number = -1;          // its number in the rules' board: build order, row by row
    Vec3 targetPos;
    float timeCounter = MOTION_TIME;  // at rest
    float ownDelay = 0;

    // Whether the unbroken run of balls ahead ends in an empty cell before the links run out,
    // as the rules have the board now.
    virtual bool CanMove(Direction direction);
    // A push of this ball as the rules run it (the run ahead, the re-trigger across the vacated
    // cell, the carries that follow), shown by the board. Not a player's move: no twin, no
    // count (the controller's MoveBallAction makes those).
    virtual void Move(Direction direction);
    // Moves this ball's cell link one cell along; the board's replay of one step of a push.
    virtual void Shift(Direction direction);

    BallScript* HasBall(Direction direction) const;
    Grid* GetGrid() const { return grid.get(); }
    void SetGrid(Grid* newGrid);
    void SetPosition();
    // Sends the picture back to its resting place (the middle of its cell, or where it was built
    // for a ball built on a gap), at its normal size.
    void ReturnToPosition();
    // The settle routine: after ownDelay, the picture heads for the ball's cell.
    Routine DelayedMovement();

    void Awake() override;
    void Update() override;

protected:
    // Shows a pair symbol (0 circle, 1 square, 2 star, 3 triangle) on every child picture;
    // any other number leaves them as they are.
    void ShowSymbol(int id);

private:
    static Routine Settle(Ref<BallScript> ball, double wait);

    Vec3 normalScale_{1, 1, 1};
    Vec3 built_;  // where the ball was made: the resting place of a ball that has no cell
    Vec3 velocity_;
};

}  // namespace pb
