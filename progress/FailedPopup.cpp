/*
 * Opening takes a life and then shows the window; Retry and Close each hide it and raise their own
 * event, if one is set.
 */
#include "progress/FailedPopup.h"

#include "layout/GameEvent.h"
#include "progress/LivesCounter.h"

namespace pb {

FailedPopup* FailedPopup::Instance = nullptr;

void FailedPopup::Awake() { Instance = this; }

void FailedPopup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FailedPopup::Popup() {
    LivesCounter::DecreaseLivesByOne();
    Show();
}

void FailedPopup::Retry() {
    Hide();
    if (restartEvent) restartEvent->Invoke();
}

void FailedPopup::Close() {
    // A Close while the popup is hidden must not raise the leave event.
    if (!Shown()) return;
    Hide();
    if (leaveEvent) leaveEvent->Invoke();
}

}  // namespace pb
