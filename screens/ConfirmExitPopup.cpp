#include "screens/ConfirmExitPopup.h"

#include "layout/GameEvent.h"
#include "screens/PopupPresentation.h"

namespace pb {

ConfirmExitPopup* ConfirmExitPopup::Instance = nullptr;
bool ConfirmExitPopup::ready = false;

void ConfirmExitPopup::Awake() { Instance = this; }

void ConfirmExitPopup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ConfirmExitPopup::Popup() {
    ready = false;
    popup::Show(gameObject());
    if (pauseEvent) pauseEvent->Invoke();
}

void ConfirmExitPopup::Close() {
    popup::MoveTo(gameObject(), AWAY);
    if (resumeEvent) resumeEvent->Invoke();
}

void ConfirmExitPopup::Exit() {
    popup::MoveTo(gameObject(), AWAY);
    if (leaveEvent) leaveEvent->Invoke();
}

const MessageTable* ConfirmExitPopup::Messages() const {
    static const MessageTable table{{
        {"Close", [](Behaviour& b, const MessageArg&) { static_cast<ConfirmExitPopup&>(b).Close(); }},
        {"Popup", [](Behaviour& b, const MessageArg&) { static_cast<ConfirmExitPopup&>(b).Popup(); }},
        {"Exit", [](Behaviour& b, const MessageArg&) { static_cast<ConfirmExitPopup&>(b).Exit(); }},
    }};
    return &table;
}

}  // namespace pb
