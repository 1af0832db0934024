#include "services/SetMusicButton.h"

#include "engine/Graphics.h"
#include "services/BackgroundMusic.h"

namespace pb {

void SetMusicButton::Start() {
    if (!thisImage) thisImage = GetComponent<SpriteRenderer>();
}

void SetMusicButton::Update() {
    if (thisImage) thisImage->sprite = BackgroundMusic::VolumeIsMuted() ? offImage : onImage;
}

void SetMusicButton::Toggle() {
    if (auto* music = BackgroundMusic::Instance()) music->ToggleMusic();
}

}  // namespace pb
