// The lock pass of the level map: when it starts, every box that is enabled then is locked
// whose level the saved data calls locked. No level is locked there, so the pass locks none;
// a box can still start locked by its own setting.
#pragma once

#include <vector>

#include "engine/Behaviour.h"

namespace pb {

class LevelBoxScript;

class LevelLocker : public Component<LevelLocker> {
public:
    // The boxes enabled now: each adds itself when enabled and leaves when disabled, and the
    // list is emptied when a box opens a level.
    static std::vector<Ref<LevelBoxScript>> levelBoxes;

    void Start() override;
};

}  // namespace pb
