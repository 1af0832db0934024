/*
 * Starts the credits' roll after the popup is shown and stops it before it is hidden. The press
 * that stops it can land anywhere, since Update never checks what was touched.
 */
#include "screens/AboutPopup.h"

#include "engine/Input.h"
#include "engine/ScrollList.h"

namespace pb {

AboutPopup* AboutPopup::Instance = nullptr;

void AboutPopup::Awake() { Instance = this; }

void AboutPopup::OnDestroy() {
    // If a newer popup has taken the slot, it stays.
    if (Instance == this) Instance = nullptr;
}

void AboutPopup::Update() {
    if (creditsList && Input::GetMouseButtonDown(0)) creditsList->StopAutoScroll();
}

void AboutPopup::Popup() {
    Show();
    if (creditsList) creditsList->StartAutoScroll();
}

void AboutPopup::Close() {
    if (!Shown()) return;
    if (creditsList) creditsList->StopAutoScroll();
    Hide();
}

}  // namespace pb
