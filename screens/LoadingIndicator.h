// A spinner shown in place of a button's label while its action is under way.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class LoadingIndicator : public Component<LoadingIndicator> {
public:
    float degreesPerSecond = -360;
    void Update() override;
};

}  // namespace pb
