// The settings popup of the menus. What it holds (the music and sound switches, the player's
// account, the leaderboard, about, ...) is laid out inside it with the screen.
#pragma once

#include "screens/PopupWindow.h"

namespace pb {

class SettingsPopup : public Component<SettingsPopup, PopupWindow> {
public:
    static SettingsPopup* Instance;

    void Awake() override;
    void OnDestroy() override;
    void Popup() override;
    void Close() override;
};

}  // namespace pb
