// Opens the settings popup: when it starts it binds its button's press to SettingsPopup::Popup.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class SettingsButton : public Component<SettingsButton> {
public:
    void Start() override;
};

}  // namespace pb
