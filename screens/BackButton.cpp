/*
 * Turns back presses into the exit question or its Cancel answer. popupShown decides which: Back
 * sets it, Cancel clears it, and Update reads it on each press that gets past the popups.
 */
#include "screens/BackButton.h"

#include "engine/Input.h"
#include "layout/GameEvent.h"
#include "screens/ModalPanel.h"
#include "screens/ScreenManager.h"

namespace pb {

void BackButton::Update() {
    if (ScreenManager::DisableBackButton || !Input::BackPressed()) return;
    // The back key closes open popups first; only a press no popup took asks about leaving.
    if (ScreenManager::BackPressIsForPopups()) return;
    if (!popupShown)
        Back();
    else
        Cancel();
}

void BackButton::Cancel() {
    if (resumeEvent) resumeEvent->Invoke();
    popupShown = false;
    if (auto* panel = ModalPanel::Instance()) panel->ClosePanel();
}

void BackButton::Back() {
    if (ScreenManager::DisableBackButton) return;
    ModalPanelDetails details;
    details.question = "Are you sure you want to exit?";
    EventButtonDetails yes;
    yes.buttonTitle = "Yes";
    // The panel keeps both actions after Back returns, so they hold a Ref and check it instead of
    // using a bare this.
    Ref<BackButton> self(this);
    yes.action = [self] {
        if (self && self->leaveEvent) self->leaveEvent->Invoke();
    };
    details.button1Details = yes;
    EventButtonDetails cancel;
    cancel.buttonTitle = "Cancel";
    cancel.sound = SFX::Back;
    cancel.action = [self] {
        if (self) self->Cancel();
    };
    details.button2Details = cancel;
    auto* panel = ModalPanel::Instance();
    if (!panel) return;
    panel->NewChoice(details);
    // Set only once the panel has the question; with no panel, the next press asks again.
    popupShown = true;
}

}  // namespace pb
