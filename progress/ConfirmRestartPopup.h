// The restart question of the play screen, opened by the top bar's retry button: it shows the
// lives left (the object "Restart Lives Counter"), pauses the level while open, and either plays
// the level again from the start or goes back to it as it was.
#pragma once

#include "screens/PopupWindow.h"

namespace pb {

class ConfirmRestartPopup : public Component<ConfirmRestartPopup, PopupWindow> {
public:
    static ConfirmRestartPopup* Instance;
    static bool ready;

    // --- set with the screen ---
    GameEvent* restartEvent = nullptr;

    void Popup() override;
    void Close() override;
    void Restart();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace pb
