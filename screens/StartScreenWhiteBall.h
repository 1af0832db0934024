// The ball of "01 Start Screen", which has no start button: the player pushes the white ball
// to the right, into the goal beside it, to enter the game. A short drag moves the ball with
// the finger along one axis; a drag of minimumMovementDistance decides it: to the right the
// ball rolls into the goal, the goal flashes and the game opens; any other way it rolls back.
// The controller's drag, cut down to one ball that either goes or stays.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Physics.h"

namespace pb {

class AudioSource;
class ParticleEmitter;

class StartScreenWhiteBall : public Component<StartScreenWhiteBall> {
public:
    // Where the ball rests and where the goal is: one cell apart, either side of the centre.
    static constexpr float REST_X = -40;
    static constexpr float GOAL_X = 40;
    static constexpr float DRAG_DEPTH = 20;     // the ball's depth while it follows the finger
    static constexpr float PICK_DISTANCE = 400;  // how far a touch's ray reaches into the scene
    static constexpr float FINGER_DEPTH = 10;
    static constexpr float ROLL_TIME = 0.2f;
    static constexpr float PICKED_GROWTH = 1.1f;
    static constexpr double FLASH_WAIT = 0.2;
    static constexpr double LEAVE_WAIT = 1;

    Ref<GameObject> ball;  // the ball last picked up
    bool whiteBallMovementEnabled = false;  // a drag is under way
    bool inputLocked = false;  // the drag has been decided; the rest of it is ignored
    bool controlEnabled = true;
    float minimumMovementDistance = 48;
    std::optional<RaycastHit> hit;
    Vec2 fingerDeltaPosition;  // screen point at pick-up
    Vec2 ballDeltaPosition;    // screen movement since
    Vec3 ballPositionBeganPhase, fingerStartPos, fingerCurrentPos, deltaFingerPos, fingerBallDistance;

    // --- set with the screen ---
    ParticleEmitter* particles = nullptr;  // copied at the goal when the ball arrives
    AudioSource* shimmer = nullptr;
    AudioSource* moveSound = nullptr;
    // Whether the player has played before (a result on the catalogue's second level): such a
    // player goes to the level map, a new one straight into the first level.
    std::function<bool()> playedBefore;

    void Update() override;

private:
    void PickUp();
    void Drag();
    void Release();
    void RollTo(Vec3 to);
    Vec3 FingerWorldPoint() const;
    Routine Leave();
};

}  // namespace pb
