// Enables another behaviour a moment after this one starts, so that behaviour's own start
// comes after the screen has settled.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class ActivateComponentAfterTime : public Component<ActivateComponentAfterTime> {
public:
    // --- set with the screen ---
    Ref<Behaviour> behaviour;  // the behaviour to enable
    float delay = 0.02f;       // seconds

    void Start() override { StartRoutine(EnableLater()); }

private:
    Routine EnableLater();
};

}  // namespace pb
