/*
 * Instance is the popup that woke last; an older one being destroyed leaves it in place.
 */
#include "screens/SettingsPopup.h"

namespace pb {

SettingsPopup* SettingsPopup::Instance = nullptr;

void SettingsPopup::Awake() { Instance = this; }

void SettingsPopup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SettingsPopup::Popup() { Show(); }

void SettingsPopup::Close() {
    if (Shown()) Hide();
}

}  // namespace pb
