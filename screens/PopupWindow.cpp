/*
 * Keeps a shown flag beside the popup's position and turns the names "Popup" and "Close" into
 * calls on the concrete popup.
 */
#include "screens/PopupWindow.h"

#include "layout/GameEvent.h"

namespace pb {

void PopupWindow::Show() {
    shown_ = true;
    popup::Show(gameObject());
}

void PopupWindow::Hide() {
    shown_ = false;
    popup::Hide(gameObject());
}

void PopupWindow::PauseGame() {
    if (pauseEvent) pauseEvent->Invoke();
}

void PopupWindow::ResumeGame() {
    if (resumeEvent) resumeEvent->Invoke();
}

// Built once and shared by the instances; the virtual calls land in the subclass's own Popup and
// Close.
const MessageTable* PopupWindow::Messages() const {
    static const MessageTable table{{
        {"Popup", [](Behaviour& b, const MessageArg&) { static_cast<PopupWindow&>(b).Popup(); }},
        {"Close", [](Behaviour& b, const MessageArg&) { static_cast<PopupWindow&>(b).Close(); }},
    }};
    return &table;
}

}  // namespace pb
