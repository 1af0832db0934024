// Opens the about popup: when it starts it binds its button's press to AboutPopup::Popup.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class AboutButton : public Component<AboutButton> {
public:
    void Start() override;
};

}  // namespace pb
