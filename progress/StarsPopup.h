// The star popup: the balance, and free stars for a house advert watched to the end. Every buy
// of the shop and the in-level offers opens it when the balance is short of the price; the star
// counter opens it too. It lays over whatever popup is open and does not pause the game.
//
// Free() starts the rewarded advert (with the music silenced for it); the advert's end tells
// onAdViewedEvent whether it was watched to the end, and only then are the stars granted.
#pragma once

#include "screens/PopupWindow.h"

namespace pb {

class Label;

class StarsPopup : public Component<StarsPopup, PopupWindow> {
public:
    static constexpr int FREE_STARS = 2;
    static StarsPopup* Instance;

    // --- set with the screen ---
    Label* starsText = nullptr;  // the object "Current Stars" when not set
    GameObject* freeButton = nullptr;
    GameObject* laterButton = nullptr;  // takes the free button's place once an advert was asked for

    // Opens the screen's star popup, when it has one.
    static void Open();

    void Popup() override;
    void Close() override;
    void CloseThePopUp();
    void Free();
    void onAdViewedEvent(bool watchedToTheEnd);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    void WriteBalance();
};

}  // namespace pb
