// Shows or hides its object by the play mode (for example a hint that belongs to one mode).
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class EnableDisableChallengeMode : public Component<EnableDisableChallengeMode> {
public:
    bool disableOnChallengeMode = false;
    bool disableOnNormalMode = false;

    void Start() override { EnableDisable(); }
    void EnableDisable();
};

}  // namespace pb
