// The level-failed popup: the player gave up on a second chance, and the level is lost. A lost
// level costs a life (the lives counter on the popup shows what is left and when the next one
// comes). Retry plays the level again; Close, also the back action, leaves it. The game stays
// paused underneath, as the offer that gave up left it.
#pragma once

#include "screens/PopupWindow.h"

namespace pb {

class FailedPopup : public Component<FailedPopup, PopupWindow> {
public:
    static FailedPopup* Instance;

    // --- set with the screen ---
    GameEvent* restartEvent = nullptr;
    GameEvent* leaveEvent = nullptr;

    void Popup() override;
    void Retry();
    void Close() override;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace pb
