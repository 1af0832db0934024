// The prize wheel's motion: it spins freely until a prize is drawn, then keeps turning at full
// speed and eases out onto the drawn segment, at least one more whole turn on, and tells the
// wheel popup once it rests.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class WheelTurner : public Component<WheelTurner> {
public:
    static WheelTurner* Instance;
    static constexpr float EASE_SHARE = 0.01f;  // of the remaining angle, each frame
    static constexpr float AT_REST = 0.01f;     // degrees: a step below this is the wheel at rest

    bool stop = false;         // false: spinning freely; true: easing onto targetRotation
    float speed = 2.5f;        // degrees a frame, and the largest step while easing
    float targetRotation = 0;  // degrees, whole turns on from where the wheel was at the draw
    float currentRotation = 0;

    // Makes the wheel come to rest with `angle` (degrees) under the pointer.
    void StopRotationAtAngle(float angle);
    // Spinning freely again.
    void Spin() { stop = false; }
    // The wheel's angle now, 0 to 360.
    float Angle() const;

    void Awake() override { Instance = this; }
    void OnDestroy() override;
    void Update() override;
};

}  // namespace pb
