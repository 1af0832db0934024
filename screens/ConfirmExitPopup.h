// The play screen's exit popup: pauses the level while it is open; Close resumes, Exit leaves.
// Pausing, resuming and leaving are events the screen's layout binds to the game controller.
#pragma once

#include "screens/PopupWindow.h"

namespace pb {

class ConfirmExitPopup : public Component<ConfirmExitPopup, PopupWindow> {
public:
    static ConfirmExitPopup* Instance;
    static bool ready;

    // --- set with the screen ---
    GameEvent* leaveEvent = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Popup() override;
    void Close() override;
    void Exit();
    const MessageTable* Messages() const override;  // "Popup", "Close" (the back key), "Exit"
};

}  // namespace pb
