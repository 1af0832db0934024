/*
 * Looks the popup up at press time, so a press while none exists does nothing.
 */
#include "screens/SettingsButton.h"

#include "engine/UI.h"
#include "screens/SettingsPopup.h"

namespace pb {

void SettingsButton::Start() {
    if (auto* button = GetComponent<Button>())
        button->onClick.push_back([] {
            if (SettingsPopup::Instance) SettingsPopup::Instance->Popup();
        });
}

}  // namespace pb
