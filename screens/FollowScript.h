// Keeps an object level with another along x: every frame, after everything has moved, it
// takes its target's x and keeps its own y and z. It follows the object named "Cleared" when
// the screen has one.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class FollowScript : public Component<FollowScript> {
public:
    Ref<GameObject> target;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace pb
