#include "screens/SettingsPopup.h"

#include "screens/PopupPresentation.h"

namespace pb {

SettingsPopup* SettingsPopup::Instance = nullptr;

void SettingsPopup::Awake() { Instance = this; }

void SettingsPopup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SettingsPopup::Popup() { popup::Show(gameObject()); }

void SettingsPopup::Close() { popup::MoveTo(gameObject(), AWAY); }

const MessageTable* SettingsPopup::Messages() const {
    static const MessageTable table{{
        {"Popup", [](Behaviour& b, const MessageArg&) { static_cast<SettingsPopup&>(b).Popup(); }},
        {"Close", [](Behaviour& b, const MessageArg&) { static_cast<SettingsPopup&>(b).Close(); }},
    }};
    return &table;
}

}  // namespace pb
