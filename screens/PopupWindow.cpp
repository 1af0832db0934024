#include "screens/PopupWindow.h"

#include "engine/Tween.h"
#include "engine/UI.h"
#include "layout/GameEvent.h"
#include "screens/ScreenManager.h"

namespace pb {

// An interface popup is placed by its anchored position; any other object by its own.
void PopupWindow::MoveTo(float x) {
    if (auto* rect = GetComponent<UIElement>())
        rect->anchoredPosition.x = x;
    else
        gameObject()->localPosition.x = x;
}

void PopupWindow::Show() {
    ScreenManager::PopUp(gameObject());
    shown_ = true;
    GameObject* o = gameObject();
    MoveTo(0);
    Tweens::Kill(o);
    o->localScale = {GROW_FROM, GROW_FROM, GROW_FROM};
    Tweens::Scale(o, {1, 1, 1}, GROW_TIME);
}

void PopupWindow::Hide() {
    shown_ = false;
    MoveTo(AWAY);
}

void PopupWindow::PauseGame() {
    if (pauseEvent) pauseEvent->Invoke();
}

void PopupWindow::ResumeGame() {
    if (resumeEvent) resumeEvent->Invoke();
}

const MessageTable* PopupWindow::Messages() const {
    static const MessageTable table{{
        {"Popup", [](Behaviour& b, const MessageArg&) { static_cast<PopupWindow&>(b).Popup(); }},
        {"Close", [](Behaviour& b, const MessageArg&) { static_cast<PopupWindow&>(b).Close(); }},
    }};
    return &table;
}

}  // namespace pb
