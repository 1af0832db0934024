/*
 * Looks the popup up at press time, so a press while no AboutPopup is alive does nothing.
 */
#include "screens/AboutButton.h"

#include "engine/UI.h"
#include "screens/AboutPopup.h"

namespace pb {

void AboutButton::Start() {
    if (auto* button = GetComponent<Button>())
        button->onClick.push_back([] {
            if (AboutPopup::Instance) AboutPopup::Instance->Popup();
        });
}

}  // namespace pb
