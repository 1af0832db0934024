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

private:
    Routine Avoid();
};

}  // namespace pb
