/*
 * Sells a booster for stars: Buy spends the price, then BuyStep closes the popup, resumes the game
 * and runs the bound callbacks.
 */
#include "progress/BoosterPopup.h"

#include "progress/StarsCount.h"
#include "progress/StarsPopup.h"

namespace pb {

void BoosterPopup::Popup() {
    Show();
    PauseGame();
}

void BoosterPopup::Buy() {
    if (!StarsCount::Spend(Price())) {
        StarsPopup::Open();
        return;
    }
    BuyStep();
}

void BoosterPopup::BuyStep() {
    Hide();
    ResumeGame();
    auto bought = onBought;  // a binding may change the list
    for (auto& give : bought) give();
}

void BoosterPopup::Close() {
    // Closing a popup that is not open must not resume a game paused by something else.
    if (!Shown()) return;
    Hide();
    ResumeGame();
}

}  // namespace pb
