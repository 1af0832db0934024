/*
 * Turns a held finger into a drag that is decided once. While the button is down, Update calls
 * PickUp until a ray hits the ball, then Drag until the finger has gone far enough and inputLocked
 * is set. Lifting the finger runs Release, which ends the drag and shrinks the ball. A push to the
 * right also starts Leave, which switches control off, plays the effects and changes the screen.
 */
#include "screens/StartScreenWhiteBall.h"

#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/ParticleEmitter.h"
#include "engine/Tween.h"
#include "layout/ScreenNames.h"
#include "level/RunTimeValues.h"
#include "platform/Log.h"
#include "screens/ScreenManager.h"

namespace pb {

void StartScreenWhiteBall::Update() {
    if (Input::GetMouseButton(0) && controlEnabled) {
        if (!whiteBallMovementEnabled)
            PickUp();
        else if (!inputLocked)
            Drag();
    } else if (Input::GetMouseButtonUp(0)) {
        // Reached even after Leave has switched control off, so the grown ball still shrinks.
        Release();
    }
}

Vec3 StartScreenWhiteBall::FingerWorldPoint() const {
    Camera* camera = Camera::main();
    return camera ? camera->ScreenToWorld(Input::mousePosition(), FINGER_DEPTH) : Vec3{};
}

void StartScreenWhiteBall::PickUp() {
    hit = Physics::Raycast(Input::mousePosition(), PICK_DISTANCE);
    if (!hit) {
        if (ball) ballPositionBeganPhase = ball->Position();
        return;
    }
    if (hit->tag != "WhiteBall") return;
    ball = hit->object;
    Log::Info(ball->name + " was hit.");
    whiteBallMovementEnabled = true;
    fingerDeltaPosition = Input::mousePosition();
    ballPositionBeganPhase = ball->Position();
    Vec3 finger = FingerWorldPoint();
    // Keeping this offset lets the ball follow the finger without its centre jumping to the
    // touched point.
    fingerBallDistance = ballPositionBeganPhase - finger;
    fingerStartPos = finger;
    inputLocked = false;
    // The finger takes the ball from a roll still under way.
    Tweens::Kill(&ball->localPosition);
    Tweens::Scale(ball.get(), {PICKED_GROWTH, PICKED_GROWTH, PICKED_GROWTH}, ROLL_TIME);
}

void StartScreenWhiteBall::Drag() {
    if (!ball) return;
    ballDeltaPosition = Input::mousePosition() - fingerDeltaPosition;
    fingerCurrentPos = FingerWorldPoint();
    deltaFingerPos = fingerCurrentPos - fingerStartPos;
    float dx = deltaFingerPos.x, dy = deltaFingerPos.y;
    Vec3 at = ball->Position();
    // The longer axis wins. With the ball picked up at x -40, a drag of dx 30 and dy 10 puts it at
    // x -10 with its y unchanged; at dx 48 it rolls to 40.
    if (std::fabs(dy) > std::fabs(dx)) {
        if (std::fabs(dy) < minimumMovementDistance) {
            ball->SetPosition({ballPositionBeganPhase.x, fingerCurrentPos.y + fingerBallDistance.y, DRAG_DEPTH});
        } else {
            RollTo({REST_X, 0, at.z});
            inputLocked = true;
        }
        return;
    }
    // Horizontal, ties included.
    if (std::fabs(dx) < minimumMovementDistance) {
        ball->SetPosition({fingerCurrentPos.x + fingerBallDistance.x, ballPositionBeganPhase.y, DRAG_DEPTH});
        return;
    }
    if (dx > 0) {
        RollTo({GOAL_X, at.y, at.z});
        StartRoutine(Leave());
    } else {
        RollTo({REST_X, at.y, at.z});
    }
    inputLocked = true;
}

void StartScreenWhiteBall::Release() {
    if (!ball) return;
    // An undecided drag rolls home. A decided one already has its roll, which another would
    // replace.
    if (whiteBallMovementEnabled && !inputLocked) RollTo({REST_X, 0, ball->Position().z});
    whiteBallMovementEnabled = false;
    Tweens::Scale(ball.get(), {1, 1, 1}, ROLL_TIME);
}

// Rolls are keyed apart from the growth and shrink, so one does not end the other.
void StartScreenWhiteBall::RollTo(Vec3 to) {
    Tweens::Kill(&ball->localPosition);
    Tweens::Move(ball.get(), to, ROLL_TIME).SetTarget(&ball->localPosition);
}

Routine StartScreenWhiteBall::Leave() {
    // The ball is in the goal: a second push would start a second screen change.
    controlEnabled = false;
    Vec3 at = ball ? ball->Position() : Vec3{};
    Ref<ParticleEmitter> flash;
    if (particles) {
        GameObject* copy = GameObject::Instantiate(particles->gameObject(), {GOAL_X, at.y, at.z - 1});
        flash = copy->GetComponent<ParticleEmitter>();
    }
    if (moveSound) moveSound->Play();
    // As long as ROLL_TIME, so the flash comes about when the ball reaches the goal.
    co_await WaitForSeconds(FLASH_WAIT);
    if (flash) flash->Play();
    if (shimmer) shimmer->Play();
    co_await WaitForSeconds(LEAVE_WAIT);
    // Looked up only after both waits, about 1.2 seconds in, because the manager may have gone
    // meanwhile.
    ScreenManager* manager = ScreenManager::Instance();
    if (!manager) co_return;
    if (playedBefore && playedBefore()) {
        manager->LoadScene(ScreenNames::LEVEL_MAP);
    } else {
        RunTimeValues::currentLevel = 0;
        manager->LoadScene(ScreenNames::SEMI_GAMEPLAY);
    }
}

}  // namespace pb
