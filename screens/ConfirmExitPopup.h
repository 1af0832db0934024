// The play screen's exit popup: pauses the level while it is open; Close resumes, Exit leaves.
// Pausing, resuming and leaving are events the screen's layout binds to the game controller.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class GameEvent;

class ConfirmExitPopup : public Component<ConfirmExitPopup> {
public:
    static constexpr float AWAY = 5000;
    static ConfirmExitPopup* Instance;
    static bool ready;

    // --- set with the screen ---
    GameEvent* pauseEvent = nullptr;
    GameEvent* resumeEvent = nullptr;
    GameEvent* leaveEvent = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Popup();
    void Close();
    void Exit();
    const MessageTable* Messages() const override;  // "Close", reached by the back key
};

}  // namespace pb
