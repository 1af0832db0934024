// The popup a locked box of the level map opens. Closing it on the map sends it off screen;
// anywhere else it opens the map.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class UnlockLevelsPopup : public Component<UnlockLevelsPopup> {
public:
    static UnlockLevelsPopup* Instance;
    int pressedLevel = 0;  // the box that opened it

    void Popup();
    void Popup(int pressedLevel);
    void Close();
    // Sends the popup off screen; nothing else changes.
    void GiveMoreLives();

    void Awake() override;
    void OnDestroy() override;
    const MessageTable* Messages() const override;  // "Close", reached by the back key
};

}  // namespace pb
