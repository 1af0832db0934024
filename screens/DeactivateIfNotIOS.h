// Switches its own object off when it starts, unless the game runs on iOS: for pieces only an
// iPhone or iPad shows.
#pragma once

#include "engine/Behaviour.h"
#include "platform/Device.h"

namespace pb {

class DeactivateIfNotIOS : public Component<DeactivateIfNotIOS> {
public:
    void Start() override {
        if (!RUNS_ON_IOS) gameObject()->SetActive(false);
    }
};

}  // namespace pb
