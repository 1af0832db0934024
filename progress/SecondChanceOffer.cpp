/*
 * Runs the offer from its pause to one of two ends: a paid buy gives the bound rewards and resumes
 * the level, while GiveUp swaps the offer for the failed popup.
 */
#include "progress/SecondChanceOffer.h"

#include "progress/FailedPopup.h"
#include "progress/StarsCount.h"
#include "progress/StarsPopup.h"

namespace pb {

OutOfMoves* OutOfMoves::Instance = nullptr;
TimeIsUp* TimeIsUp::Instance = nullptr;

void OutOfMoves::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TimeIsUp::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SecondChanceOffer::Popup() {
    Show();
    PauseGame();
}

void SecondChanceOffer::GiveUp() {
    Hide();
    if (FailedPopup::Instance) FailedPopup::Instance->Popup();
}

void SecondChanceOffer::Close() {
    // A hidden offer ignores this, so a late Close cannot raise the failed popup after a buy.
    if (Shown()) GiveUp();
}

void SecondChanceOffer::BuySecondChance() {
    if (!StarsCount::Spend(buyValue)) {
        StarsPopup::Open();
        return;
    }
    Hide();
    // The callbacks run from a copy, so one that changes onBought cannot upset the loop.
    auto bought = onBought;
    for (auto& give : bought) give();
    ResumeGame();
}

}  // namespace pb
