#include "screens/AboutPopup.h"

#include "engine/Input.h"
#include "engine/ScrollList.h"
#include "screens/PopupPresentation.h"

namespace pb {

AboutPopup* AboutPopup::Instance = nullptr;

void AboutPopup::Awake() { Instance = this; }

void AboutPopup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AboutPopup::Update() {
    if (creditsList && Input::GetMouseButtonDown(0)) creditsList->StopAutoScroll();
}

void AboutPopup::Popup() {
    popup::Show(gameObject());
    if (creditsList) creditsList->StartAutoScroll();
}

void AboutPopup::Close() {
    if (creditsList) creditsList->StopAutoScroll();
    popup::MoveTo(gameObject(), AWAY);
}

const MessageTable* AboutPopup::Messages() const {
    static const MessageTable table{{
        {"Popup", [](Behaviour& b, const MessageArg&) { static_cast<AboutPopup&>(b).Popup(); }},
        {"Close", [](Behaviour& b, const MessageArg&) { static_cast<AboutPopup&>(b).Close(); }},
    }};
    return &table;
}

}  // namespace pb
