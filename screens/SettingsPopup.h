// The settings popup of the menus. What it holds (the music and sound switches, the player's
// account, the leaderboard, about, ...) is laid out inside it with the screen.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class SettingsPopup : public Component<SettingsPopup> {
public:
    static constexpr float AWAY = 2400;
    static SettingsPopup* Instance;

    void Awake() override;
    void OnDestroy() override;
    void Popup();
    void Close();
    const MessageTable* Messages() const override;  // "Popup", "Close" (the back key)
};

}  // namespace pb
