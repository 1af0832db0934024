// Puts the strip on the selected level when the start screen opens.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class SnappingStrip;
struct SharedLevelIndex;

class MiniMapLevelSetter : public Component<MiniMapLevelSetter> {
public:
    SnappingStrip* minimap = nullptr;           // set with the screen
    SharedLevelIndex* levelNumber = nullptr;    // set with the screen

    void Start() override;
    void Goto();
    void GoTo(int level);
};

}  // namespace pb
