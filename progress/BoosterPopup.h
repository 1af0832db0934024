// The booster shop of the play screen: one popup per booster, each selling a refill for stars
// when its stock is empty. They differ only in the price and in what one buy gives, which the
// screen's layout binds (onBought): ten undos for the undo control, three destroyers, ten more
// moves or twenty more seconds for the level being played.
//
// Buy with too few stars changes nothing and opens the star popup over the booster popup.
// The popups pause the level while they are open.
#pragma once

#include <functional>
#include <vector>

#include "screens/PopupWindow.h"

namespace pb {

class BoosterPopup : public PopupWindow {
public:
    // --- set with the screen ---
    std::vector<std::function<void()>> onBought;  // what one buy gives

    virtual int Price() const = 0;

    void Popup() override;
    // Pays the price and runs the buy step; with the balance short, opens the star popup.
    void Buy();
    // Hides the popup, resumes the level and gives what one buy gives, paid or not (a booster
    // button spending its own stock runs it unpaid).
    void BuyStep();
    void Close() override;
};

// A booster popup with its price and its single instance.
template <class Self, int PRICE>
class BoosterPopupOf : public Component<Self, BoosterPopup> {
public:
    static constexpr int buyValue = PRICE;
    inline static Self* Instance = nullptr;

    int Price() const override { return buyValue; }
    void Awake() override { Instance = static_cast<Self*>(this); }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

// Ten undos for the undo control.
class BuyUndosPopup final : public BoosterPopupOf<BuyUndosPopup, 19> {};
// Three black-ball destroyers.
class BuyDestroyers final : public BoosterPopupOf<BuyDestroyers, 59> {};
// Ten more moves for the level being played, at once; the more-moves stock stays as it is.
class BuyMoreMovesPopup final : public BoosterPopupOf<BuyMoreMovesPopup, 19> {};
// Twenty more seconds for the level being played, at once; the more-time stock stays as it is.
class BuyMoreTimePopup final : public BoosterPopupOf<BuyMoreTimePopup, 19> {};

}  // namespace pb
