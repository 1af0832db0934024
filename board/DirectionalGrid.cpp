#include "board/DirectionalGrid.h"

#include <cmath>

#include "board/BallScript.h"
#include "engine/Tween.h"
#include "play/GameController.h"

namespace pb {

float DirectionalGrid::AngleOf(Direction direction) {
    switch (direction) {
        case Direction::Right: return 0;
        case Direction::Up: return 90;
        case Direction::Left: return 180;
        case Direction::Down: return 270;
        default: return 0;
    }
}

void DirectionalGrid::SetDirection(GameObject* arrow, Direction direction) {
    if (!arrow || direction == Direction::Other) return;
    arrow->localEulerAngles.z = AngleOf(direction);
}

void DirectionalGrid::SetDirection(Direction newDirection) {
    direction = newDirection;
    SetDirection(arrow.get(), direction);
}

void DirectionalGrid::SetDirectionWithAnimation(Direction newDirection) {
    direction = newDirection;
    if (newDirection == Direction::Other) return;
    float target = AngleOf(newDirection);
    for (GameObject* piece : {arrow.get(), rotateableRing.get()}) {
        if (!piece) continue;
        // Turn the short way round (Down to Right is a quarter turn on, not three back), and
        // settle on the plain angle once there.
        float from = piece->localEulerAngles.z;
        float step = std::fmod(target - from, 360.f);
        if (step > 180) step -= 360;
        if (step <= -180) step += 360;
        Vec3 to = piece->localEulerAngles;
        to.z = from + step;
        Tweens::Kill(piece);
        Tweens::Rotate(piece, to, TURN_TIME).OnComplete([piece, target] { piece->localEulerAngles.z = target; });
    }
}

void DirectionalGrid::Rotate() {
    int next = (static_cast<int>(direction) + 1) % 4;
    SetDirectionWithAnimation(static_cast<Direction>(next));
}

Grid* DirectionalGrid::GetEmtpyGridInDirection(Grid* grid, Direction direction) {
    for (Grid* cell = grid ? grid->GetGrid(direction) : nullptr; cell; cell = cell->GetGrid(direction))
        if (!cell->ball) return cell;
    return nullptr;
}

DirectionalGrid* DirectionalGrid::GetFurthestDirectionalGrid(Grid* grid, Direction direction) {
    DirectionalGrid* furthest = nullptr;
    for (Grid* cell = grid ? grid->GetGrid(direction) : nullptr; cell; cell = cell->GetGrid(direction)) {
        auto* directional = dynamic_cast<DirectionalGrid*>(cell);
        if (directional && directional->ball) furthest = directional;
    }
    return furthest;
}

bool DirectionalGrid::PushOn(BallScript* ball) {
    if (!ball || !ball->CanMove(direction)) return false;
    if (!ball->ClaimPushBy(this)) return false;
    BallScript::AutomaticMove scope;
    ball->Move(direction);
    return true;
}

void DirectionalGrid::Start() {
    SetDirection(arrow.get(), direction);
    if (rotateableRing) SetDirection(rotateableRing.get(), direction);
    ShowBackgroundAndCorners();
}

void DirectionalGrid::FixedUpdate() {
    BallScript* now = ball.get();
    if (now && now != previousBall.get()) {
        if (GameController::Instance) GameController::Instance->TempLockMovement();
        StartCoroutine(PushAfterWait(this, now));
    }
    previousBall = now;
}

// The ball is pushed from wherever it is when the wait ends, and not at all while an undo has
// just put the board back.
Routine DirectionalGrid::PushAfterWait(Ref<DirectionalGrid> cell, Ref<BallScript> ball) {
    co_await WaitForSeconds(PUSH_WAIT);
    if (!cell || !ball) co_return;
    GameController* controller = GameController::Instance;
    if (controller && controller->undoing) co_return;
    if (cell->PushOn(ball.get()) && controller) controller->PlayBallSound();
}

void DirectionalGrid::OnCloned(const CloneMap& map) {
    Grid::OnCloned(map);
    arrow = map.Map(arrow.get());
    rotateableRing = map.Map(rotateableRing.get());
}

const MessageTable* DirectionalGrid::Messages() const {
    static const MessageTable table{{
        {"Rotate", [](Behaviour& b, const MessageArg&) { static_cast<DirectionalGrid&>(b).Rotate(); }},
    }};
    return &table;
}

}  // namespace pb
