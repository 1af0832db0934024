#include "screens/ConfirmExitPopup.h"

#include "engine/Tween.h"
#include "engine/UI.h"
#include "layout/GameEvent.h"
#include "screens/ScreenManager.h"

namespace pb {

ConfirmExitPopup* ConfirmExitPopup::Instance = nullptr;
bool ConfirmExitPopup::ready = false;

void ConfirmExitPopup::Awake() { Instance = this; }

void ConfirmExitPopup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// An interface popup is placed by its anchored position; any other object by its own.
void ConfirmExitPopup::MoveTo(float x) {
    if (auto* rect = GetComponent<UIElement>())
        rect->anchoredPosition.x = x;
    else
        gameObject()->localPosition.x = x;
}

void ConfirmExitPopup::Popup() {
    ScreenManager::PopUp(gameObject());
    ready = false;
    GameObject* o = gameObject();
    MoveTo(0);
    o->localScale = {1.2f, 1.2f, 1.2f};
    Tweens::Scale(o, {1, 1, 1}, 0.5f);
    if (pauseEvent) pauseEvent->Invoke();
}

void ConfirmExitPopup::Close() {
    MoveTo(AWAY);
    if (resumeEvent) resumeEvent->Invoke();
}

void ConfirmExitPopup::Exit() {
    MoveTo(AWAY);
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
