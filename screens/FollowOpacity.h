// Copies only the opacity of one graphic into another every frame, after everything has
// moved; the written graphic keeps its own colour.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class Graphic;

class FollowOpacity : public Component<FollowOpacity> {
public:
    // --- set with the screen ---
    Graphic* lookAt = nullptr;       // copied from
    Graphic* thisGraphic = nullptr;  // written; the graphic on this object when not set

    void Start() override;
    void LateUpdate() override;
};

}  // namespace pb
