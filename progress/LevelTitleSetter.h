// The selected level's title.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

// Keeps a label on the selected level's title, looked up again every frame from the list and
// index.
struct SharedLevelIndex;
struct SharedLevelList;

class LevelTitleSetter : public Component<LevelTitleSetter> {
public:
    SharedLevelList* levelList = nullptr;
    SharedLevelIndex* levelNumber = nullptr;
    void Update() override;
};

}  // namespace pb
