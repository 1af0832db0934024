// A ball on the board. The logical move happens at once (Shift relinks ball and cells); the
// picture follows a moment later, staggered so the ball at the back of a push moves first.
//
// White and black balls use this class as it is; red and blue balls extend it with a pair
// symbol and a twin.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "level/Direction.h"

namespace pb {

class Grid;
class DirectionalGrid;

class BallScript : public Component<BallScript> {
public:
    // The stagger between the pictures of one push.
    static constexpr float delay = 0.035f;
    // How long a picture is in motion towards its target after it sets off.
    static constexpr float MOTION_TIME = 0.6f;
    static constexpr float RETURN_TIME = 0.2f;
    // Balls rest just in front of the cells.
    static constexpr float RESTING_DEPTH = -1;

    Ref<Grid> grid;  // empty only for a ball built on a gap
    Vec3 targetPos;
    float timeCounter = MOTION_TIME;  // at rest
    float ownDelay = 0;

    // Whether the unbroken run of balls ahead ends in an empty cell before the links run out.
    virtual bool CanMove(Direction direction);
    // Pushes the run one cell along, then lets a directional cell beside the vacated cell push
    // its ball into the room made.
    virtual void Move(Direction direction);
    // Moves this ball's cell link one cell along.
    virtual void Shift(Direction direction);

    BallScript* HasBall(Direction direction) const;
    Grid* GetGrid() const { return grid.get(); }
    void SetGrid(Grid* newGrid);
    void SetPosition();
    // Sends the picture back to the middle of its cell, at its normal size.
    void ReturnToPosition();
    // The settle routine: after ownDelay, the picture heads for the ball's cell.
    Routine DelayedMovement();

    void Awake() override;
    void Update() override;

    // --- the bound on automatic pushes ---
    // Moves made while one of these lives are pushes by directional cells, part of the player
    // move that set them off; any other Move begins a new player move.
    struct AutomaticMove {
        AutomaticMove() { ++automaticDepth_; }
        ~AutomaticMove() { --automaticDepth_; }
        AutomaticMove(const AutomaticMove&) = delete;
        AutomaticMove& operator=(const AutomaticMove&) = delete;
    };
    // False when this cell has already pushed this ball during the current player move.
    bool ClaimPushBy(const DirectionalGrid* cell);

protected:
    // Shows a pair symbol (0 circle, 1 square, 2 star, 3 triangle) on every child picture;
    // any other number leaves them as they are.
    void ShowSymbol(int id);

private:
    static Routine Settle(Ref<BallScript> ball, double wait);
    void RetriggerAcross(Grid* origin, Direction direction);

    Vec3 normalScale_{1, 1, 1};
    Vec3 velocity_;
    static inline int automaticDepth_ = 0;
    static inline uint64_t playerMove_ = 0;
    uint64_t pushedDuringMove_ = 0;
    std::vector<const DirectionalGrid*> pushedBy_;
};

}  // namespace pb
