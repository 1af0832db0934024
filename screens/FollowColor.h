// Copies one graphic's whole colour, opacity included, into another every frame, after
// everything has moved, so a shadow or an outline fades and tints with what it belongs to.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class Graphic;

class FollowColor : public Component<FollowColor> {
public:
    // --- set with the screen ---
    Graphic* lookAt = nullptr;       // copied from
    Graphic* thisGraphic = nullptr;  // written; the graphic on this object when not set

    void Start() override;
    void LateUpdate() override;
};

}  // namespace pb
