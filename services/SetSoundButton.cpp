#include "services/SetSoundButton.h"

#include "engine/Graphics.h"
#include "services/SoundEffects.h"

namespace pb {

void SetSoundButton::Start() {
    if (!thisImage) thisImage = GetComponent<SpriteRenderer>();
}

void SetSoundButton::Update() {
    if (thisImage) thisImage->sprite = SoundEffects::Muted() ? offImage : onImage;
}

void SetSoundButton::Toggle() { SoundEffects::Toggle(); }

}  // namespace pb
