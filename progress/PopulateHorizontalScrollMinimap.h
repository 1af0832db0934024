// The level strip: one prepared tile per level of the shared list (the rest hidden), then the
// strip is laid out and the tiles' marks light up.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

struct SharedLevelList;

class PopulateHorizontalScrollMinimap : public Component<PopulateHorizontalScrollMinimap> {
public:
    SharedLevelList* levelList = nullptr;  // set with the screen
    void Populate();

private:
    Routine SetUpStrip();
};

}  // namespace pb
