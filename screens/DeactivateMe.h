// Switches its own object off when it starts: a piece that is laid out with the screen but
// only ever shown by something else.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class DeactivateMe : public Component<DeactivateMe> {
public:
    void Start() override { gameObject()->SetActive(false); }
};

}  // namespace pb
