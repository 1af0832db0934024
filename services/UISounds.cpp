/*
 * Maps a sound number to a clip name and plays it through one AudioSource, scaled by the caller's
 * volume or by 1.
 */
#include "services/UISounds.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "services/SoundEffects.h"

namespace pb {

UISounds* UISounds::instance = nullptr;

UISounds* UISounds::Create() {
    auto* sounds = GameObject::Create("UI Sounds");
    // Added before the player, so that Awake finds this source and does not add another.
    sounds->AddComponent<AudioSource>();
    return sounds->AddComponent<UISounds>();
}

void UISounds::Awake() {
    if (!ClaimSingleInstance(instance, this)) return;
    SoundEffects::Apply();
    uiAudio = GetComponent<AudioSource>();
    if (!uiAudio) uiAudio = gameObject()->AddComponent<AudioSource>();
}

void UISounds::OnDestroy() {
    // A duplicate going away must not clear the pointer to the live player.
    if (instance == this) instance = nullptr;
}

const std::string& UISounds::ClipOf(SFX soundType) const {
    switch (soundType) {
        case SFX::Play: return playSound;
        case SFX::Back: return backSound;
        case SFX::Win: return winSound;
        case SFX::Toggle: return toggleSound;
        default: return clickSound;
    }
}

void UISounds::PlaySound(SFX soundType) { PlaySound(ClipOf(soundType), 1); }

void UISounds::PlaySound(const std::string& sound, float volumeScale) {
    // An empty clip name means silence for that sound.
    if (uiAudio && !sound.empty()) uiAudio->PlayOneShot(sound, volumeScale);
}

}  // namespace pb
