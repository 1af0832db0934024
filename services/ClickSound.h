// Gives a button its interface sound: every press plays `sound`.
#pragma once

#include "engine/Behaviour.h"
#include "services/SFX.h"

namespace pb {

class ClickSound : public Component<ClickSound> {
public:
    SFX sound = SFX::Click;
    ClickSound() = default;
    explicit ClickSound(SFX sound_) : sound(sound_) {}

    void Start() override;
    void PlaySound();
};

}  // namespace pb
