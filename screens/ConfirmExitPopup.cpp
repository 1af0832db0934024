/*
 * Pauses the game when shown and ends in one of two ways: Close hides and resumes, while Exit
 * hides and raises the leave event without resuming. The message table lets all three be called by
 * name.
 */
#include "screens/ConfirmExitPopup.h"

#include "layout/GameEvent.h"

namespace pb {

ConfirmExitPopup* ConfirmExitPopup::Instance = nullptr;
bool ConfirmExitPopup::ready = false;

void ConfirmExitPopup::Awake() { Instance = this; }

void ConfirmExitPopup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ConfirmExitPopup::Popup() {
    Show();
    ready = false;
    PauseGame();
}

void ConfirmExitPopup::Close() {
    // Without this check, a Close while hidden would still resume the game.
    if (!Shown()) return;
    Hide();
    ResumeGame();
}

void ConfirmExitPopup::Exit() {
    Hide();
    if (leaveEvent) leaveEvent->Invoke();
}

const MessageTable* ConfirmExitPopup::Messages() const {
    // Built once and shared by all instances, so each handler is passed the instance to act on.
    static const MessageTable table{{
        {"Close", [](Behaviour& b, const MessageArg&) { static_cast<ConfirmExitPopup&>(b).Close(); }},
        {"Popup", [](Behaviour& b, const MessageArg&) { static_cast<ConfirmExitPopup&>(b).Popup(); }},
        {"Exit", [](Behaviour& b, const MessageArg&) { static_cast<ConfirmExitPopup&>(b).Exit(); }},
    }};
    return &table;
}

}  // namespace pb
