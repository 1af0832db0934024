// The sound-effects switch of the settings: shows whether the effects are on and flips them,
// as SetMusicButton does the music.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace pb {

class SpriteRenderer;

class SetSoundButton : public Component<SetSoundButton> {
public:
    // --- set with the screen ---
    std::string onImage, offImage;
    SpriteRenderer* thisImage = nullptr;

    void Start() override;
    void Update() override;
    void Toggle();
};

}  // namespace pb
