/*
 * Asks before a restart while the level is held. Popup writes the lives into their label, shows
 * the window and pauses. Close hides it and resumes; Restart hides it and raises the restart
 * event.
 */
#include "progress/ConfirmRestartPopup.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "layout/GameEvent.h"
#include "progress/LivesCounter.h"

namespace pb {

ConfirmRestartPopup* ConfirmRestartPopup::Instance = nullptr;
bool ConfirmRestartPopup::ready = false;

void ConfirmRestartPopup::Awake() { Instance = this; }

void ConfirmRestartPopup::OnDestroy() {
    // A newer popup may already have claimed Instance in its Awake, so only the current holder
    // clears it.
    if (Instance == this) Instance = nullptr;
}

void ConfirmRestartPopup::Popup() {
    if (GameObject* counter = GameObject::Find("Restart Lives Counter"))
        if (auto* label = counter->GetComponent<Label>()) label->text = std::to_string(LivesCounter::lives());
    Show();
    ready = false;
    PauseGame();
}

void ConfirmRestartPopup::Close() {
    // A Close on a hidden popup must not get as far as ResumeGame, or it would resume a pause this
    // popup did not start.
    if (!Shown()) return;
    Hide();
    ResumeGame();
}

void ConfirmRestartPopup::Restart() {
    Hide();
    if (restartEvent) restartEvent->Invoke();
}

}  // namespace pb
