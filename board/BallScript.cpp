/*
 * A push is settled in the board's rules state first, and the events it logs are then handed to
 * the board to replay, so the links and the picture only follow. Setting targetPos and zeroing
 * timeCounter starts a motion, and Update eases the picture along until timeCounter reaches
 * MOTION_TIME. Settle does this after a wait, while ReturnToPosition uses tweens instead.
 */
#include "board/BallScript.h"

#include <cmath>

#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/Graphics.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace pb {
namespace {

bool IsOneOfTheFour(Direction direction) {
    return direction == Direction::Right || direction == Direction::Up || direction == Direction::Left ||
           direction == Direction::Down;
}

// A critically damped approach to the target (the usual game "smooth damp"). The damping time
// is a quarter of the motion time so that the picture has arrived when the motion ends.
Vec3 SmoothStep(Vec3 current, Vec3 target, Vec3& velocity, float dampingTime, float dt) {
    float omega = 2.f / dampingTime;
    float x = omega * dt;
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    return target + (change + temp) * decay;
}

}  // namespace

bool BallScript::CanMove(Direction direction) {
    if (!IsOneOfTheFour(direction) || !board || !board->Shows(this)) return false;
    return board->BoardRules().CanPush(board->state, number, rules::Dir(direction));
}

void BallScript::Move(Direction direction) {
    if (!CanMove(direction)) return;
    rules::MoveLog events;
    board->BoardRules().Push(board->state, number, rules::Dir(direction), &events);
    board->Show(events);
}

void BallScript::Shift(Direction direction) {
    if (!grid || !IsOneOfTheFour(direction)) return;
    Grid* next = grid->GetGrid(direction);
    if (!next) return;
    Grid* left = grid.get();
    grid = next;
    next->ball = this;
    // In a run the ball in front may be relinked after or before this one. If another ball has
    // already taken the old cell, its link must survive, so the cell is cleared only while it
    // still names this ball.
    if (left->ball == this) left->ball = nullptr;
}

BallScript* BallScript::HasBall(Direction direction) const { return grid ? grid->HasBall(direction) : nullptr; }

void BallScript::SetGrid(Grid* newGrid) {
    grid = newGrid;
    if (newGrid) newGrid->ball = this;
    SetPosition();
}

void BallScript::SetPosition() { StartRoutine(DelayedMovement()); }

Routine BallScript::DelayedMovement() { return Settle(this, ownDelay); }

// Takes a Ref because the ball may be destroyed during the wait. The cell is read only afterwards,
// so a ball relinked meanwhile heads for its latest cell.
Routine BallScript::Settle(Ref<BallScript> ball, double wait) {
    co_await WaitForSeconds(wait);
    if (!ball || !ball->grid) co_return;
    Vec3 centre = ball->grid->gameObject()->Position();
    ball->targetPos = {centre.x, centre.y, RESTING_DEPTH};
    ball->timeCounter = 0;
    ball->velocity_ = {};
}

void BallScript::ReturnToPosition() {
    if (grid) {
        Vec3 centre = grid->gameObject()->Position();
        targetPos = {centre.x, centre.y, RESTING_DEPTH};
    } else {
        // A ball built on a gap can be picked and dragged, but never moves: it goes back to
        // where it was built.
        targetPos = built_;
    }
    // targetPos was updated as well, so a motion still running in Update ends at the same place as
    // this tween.
    Tweens::Move(gameObject(), targetPos, RETURN_TIME);
    Tweens::Scale(gameObject(), normalScale_, RETURN_TIME);
}

void BallScript::Awake() {
    normalScale_ = gameObject()->localScale;
    built_ = targetPos = gameObject()->Position();
}

void BallScript::Update() {
    if (timeCounter >= MOTION_TIME) return;
    float dt = Time::deltaTime();
    timeCounter += dt;
    // Easing only approaches the target: after 0.6 s at this damping roughly 0.3% of the distance
    // is left, which the snap removes.
    if (timeCounter >= MOTION_TIME) {
        gameObject()->SetPosition(targetPos);  // land exactly in the cell
        velocity_ = {};
        return;
    }
    gameObject()->SetPosition(SmoothStep(gameObject()->Position(), targetPos, velocity_, MOTION_TIME / 4, dt));
}

void BallScript::ShowSymbol(int id) {
    static const char* const symbols[] = {"Ball-Shape-Circle", "Ball-Shape-Square", "Ball-Shape-Star",
                                          "Ball-Shape-Triangle"};
    if (id < 0 || id > 3) return;
    // Only children are visited, because the ball's own colour picture sits on the object itself.
    for (GameObject* child : gameObject()->Children())
        for (SpriteRenderer* picture : child->GetComponentsInChildren<SpriteRenderer>(true)) picture->sprite = symbols[id];
}

}  // namespace pb
