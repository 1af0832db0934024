// The about popup: the game's credits, and those of the libraries and fonts it ships with
// their licences, rolling up by themselves while it is open. Any touch stops the roll, so the
// player can read and drag the list; opening the popup again rolls it from the start.
#pragma once

#include "screens/PopupWindow.h"

namespace pb {

class ScrollList;

class AboutPopup : public Component<AboutPopup, PopupWindow> {
public:
    static AboutPopup* Instance;

    // --- set with the screen ---
    ScrollList* creditsList = nullptr;  // the credits, with their roll

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Popup() override;
    void Close() override;
};

}  // namespace pb
