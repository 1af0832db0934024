// The sound-effects switch of the settings: shows whether the effects are on and flips them.
#pragma once

#include "services/SwitchPicture.h"

namespace pb {

class SetSoundButton : public Component<SetSoundButton, SwitchPicture> {
public:
    bool IsOff() const override;
    void Toggle();
};

}  // namespace pb
