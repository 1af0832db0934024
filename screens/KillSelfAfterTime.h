// Removes its own object ten seconds after it starts: for effects and notices that are made,
// shown and forgotten.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class KillSelfAfterTime : public Component<KillSelfAfterTime> {
public:
    static constexpr double LIFETIME = 10;

    void Start() override { StartRoutine(RemoveLater()); }

private:
    Routine RemoveLater();
};

}  // namespace pb
