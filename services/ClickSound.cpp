/*
 * Adds a press handler to the button on the same object; it checks its reference, so a press after
 * this component is gone plays nothing.
 */
#include "services/ClickSound.h"

#include "engine/UI.h"
#include "services/UISounds.h"

namespace pb {

void ClickSound::Start() {
    auto* button = GetComponent<Button>();
    if (!button) return;
    Ref<ClickSound> self(this);
    button->onClick.push_back([self] {
        if (self) self->PlaySound();
    });
}

void ClickSound::PlaySound() {
    if (auto* sounds = UISounds::Instance()) sounds->PlaySound(sound);
}

}  // namespace pb
