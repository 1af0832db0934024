// A test piece, not used in play: drags its object along with the pointer, to try out how
// touch movement feels at the current camera zoom.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class DragScript : public Component<DragScript> {
public:
    void Start() override;
    void Update() override;

private:
    Vec2 lastPointer_;
    bool touching_ = false;
};

}  // namespace pb
