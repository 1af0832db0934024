// Lights the strip tiles' marks one after another from the left.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

struct SharedLevelList;

class MinimapLevelStatusSetter : public Component<MinimapLevelStatusSetter> {
public:
    static constexpr double STEP_TIME = 0.025;
    SharedLevelList* levelList = nullptr;  // set with the screen

    void Start() override;
    void Initialize();

private:
    Routine StatusPass();
};

}  // namespace pb
