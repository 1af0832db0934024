// The music switch of the menus: shows whether the music is on and flips it.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace pb {

class SpriteRenderer;

class SetMusicButton : public Component<SetMusicButton> {
public:
    // --- set with the screen ---
    std::string onImage, offImage;
    SpriteRenderer* thisImage = nullptr;

    void Start() override;
    void Update() override;
    void Toggle();
};

}  // namespace pb
