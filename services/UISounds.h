// The interface sound player: short one-shot clips for buttons and dialogs. They play whatever
// the music setting is, and overlap one another. Long-lived: one for the whole run.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "services/SFX.h"

namespace pb {

class AudioSource;

class UISounds : public Component<UISounds> {
public:
    static UISounds* instance;
    static UISounds* Instance() { return instance; }

    AudioSource* uiAudio = nullptr;
    // --- set with the screen ---
    std::string clickSound = "click";
    std::string playSound = "play";
    std::string backSound = "back";
    std::string winSound = "win";
    std::string toggleSound = "toggle";

    // The player as every screen carries it, on an object of its own. A second one removes itself.
    static UISounds* Create();

    void Awake() override;
    void OnDestroy() override;

    void PlaySound(SFX soundType);
    void PlaySound(const std::string& sound, float volumeScale);
    // The clip an identifier plays; an unknown number plays the click.
    const std::string& ClipOf(SFX soundType) const;
};

}  // namespace pb
