// The rating request. When its screen starts (once the screen's play has set the last level
// won), it opens if that level is index 6, 19 or 29 and the player has not rated the game:
// "Rate" opens the store page (the setting "store_url") and never asks again, "No thanks"
// never asks again, "Later" asks again on a later start. On a play screen it pauses the level
// while it is open; closing it gives the popup stack back the popup that was open before.
#pragma once

#include "screens/PopupWindow.h"

namespace pb {

class RatePopup : public Component<RatePopup, PopupWindow> {
public:
    static constexpr const char* STORE_LINK_SETTING = "store_url";
    static RatePopup* Instance;

    // The last levels won (by index) after which the request opens.
    static bool AsksAfter(int lastFinishedLevel);

    Ref<GameObject> popupBefore;  // the popup last pushed when the request opened

    void Awake() override;
    void Start() override { StartRoutine(AskIfDue()); }
    void OnDestroy() override;

    void Popup() override;
    // Marks the game rated and opens the store page: the request's "Rate", and the settings'.
    static void RateNow();
    void Rate();
    void DoNotAskAgain();
    void RemindMeLater();
    void Close() override;

private:
    Routine AskIfDue();
    Routine AfterClosing();
};

}  // namespace pb
