// The version label: when it starts, it writes the game's version into its own text.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class VersionChecker : public Component<VersionChecker> {
public:
    void Start() override;
};

}  // namespace pb
