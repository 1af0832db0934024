/*
 * Turns the wheel one step a frame, freely or towards a target, as the stop flag says.
 * StopRotationAtAngle sets the target and the flag; Update then closes in and calls the Roulette
 * when the step falls below AT_REST.
 */
#include "progress/WheelTurner.h"

#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "progress/Roulette.h"

namespace pb {

WheelTurner* WheelTurner::Instance = nullptr;

namespace {
float Turn(float degrees) {
    // fmod keeps the sign of its input, so a negative remainder is shifted up: -30 becomes 330.
    float a = std::fmod(degrees, 360.f);
    return a < 0 ? a + 360.f : a;
}
}  // namespace

void WheelTurner::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

float WheelTurner::Angle() const { return Turn(gameObject()->localEulerAngles.z); }

void WheelTurner::StopRotationAtAngle(float angle) {
    stop = true;
    // Starting within 0 to 360 is what ensures the full extra turn: from 350 to 22.5 leaves 22.5 +
    // 720 - 350 = 392.5 degrees before jitter.
    currentRotation = Angle();
    float jitter = Platform().random ? Platform().random->Range(-1.f, 1.f) : 0.f;
    // Two whole turns past the segment: at least one more full turn from wherever it is now,
    // and within a degree of the segment's middle.
    targetRotation = angle + 720 + jitter;
    Log::Info("Wheel stops at " + std::to_string(angle) + " from " + std::to_string(currentRotation) + ", turning " +
              std::to_string(angle - currentRotation + 720));
}

void WheelTurner::Update() {
    Vec3& angles = gameObject()->localEulerAngles;
    if (!stop) {
        angles.z = Turn(angles.z + speed);
        return;
    }
    float before = currentRotation;
    float step = (targetRotation - before) * EASE_SHARE;
    // At speed 2.5 the cap holds while more than 250 degrees remain; after that each step is 1 %
    // of the rest, dropping below 0.01 within a degree of the target.
    if (std::fabs(step) > speed) step = speed;
    currentRotation = before + step;
    if (std::fabs(step) < AT_REST && Roulette::Instance) Roulette::Instance->CelebrateWithWheelEnd();
    angles.z = currentRotation;
}

}  // namespace pb
