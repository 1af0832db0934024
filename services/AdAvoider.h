// Moves an interface element out of the banner's way: when the banner can be shown, it waits
// a second, slides the element down to `y` (or hides it) and then shows the banner.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class UIElement;

class AdAvoider : public Component<AdAvoider> {
public:
    UIElement* rect = nullptr;
    float y = -300;
    bool deactivate = false;

    void Start() override;
    // Whether it makes room for a banner on this screen, decided when it starts: its element
    // then rests at `y` (or is hidden) a moment later.
    bool Avoiding() const { return avoiding_; }

private:
    Routine Avoid();
    bool avoiding_ = false;
};

}  // namespace pb
