// The number of the level being played, written once when the screen opens.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class SetLevelNumber : public Component<SetLevelNumber> {
public:
    void Start() override;
};

}  // namespace pb
