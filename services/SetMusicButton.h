// The music switch of the menus: shows whether the music is on and flips it.
#pragma once

#include "services/SwitchPicture.h"

namespace pb {

class SetMusicButton : public Component<SetMusicButton, SwitchPicture> {
public:
    bool IsOff() const override;
    void Toggle();
};

}  // namespace pb
