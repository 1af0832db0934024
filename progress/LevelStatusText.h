// "LEVEL n" of the selected level, or "LOADING..." while there is no list yet.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

struct SharedLevelIndex;
struct SharedLevelList;

class LevelStatusText : public Component<LevelStatusText> {
public:
    SharedLevelList* levelList = nullptr;     // set with the screen
    SharedLevelIndex* levelNumber = nullptr;  // set with the screen
    void Update() override;
};

}  // namespace pb
