// The picture of an on/off switch of the menus: every frame its image shows `offImage` while
// the switch is off and `onImage` otherwise. The switches (music, sound) say what is off and how
// to flip it.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace pb {

class SpriteRenderer;

class SwitchPicture : public Behaviour {
public:
    // --- set with the screen ---
    std::string onImage, offImage;
    SpriteRenderer* thisImage = nullptr;  // the picture on this object when not set

    void Start() override;
    void Update() override;
    virtual bool IsOff() const = 0;
};

}  // namespace pb
