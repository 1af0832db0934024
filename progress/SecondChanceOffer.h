// The in-level offers of a second chance when a level is lost: out of moves (a challenge that
// reached its best move count without a win) or out of time. Each sells the chance for 19 stars
// from the balance; the star popup opens when the balance is short, over the offer. What a buy
// gives (ten more moves or twenty more seconds, and one black-ball destroyer) is bound with the
// screen (onBought). Giving up, also the back action, passes to the failed popup.
//
// The offers pause the level while open; buying resumes it, giving up leaves it paused.
#pragma once

#include <functional>
#include <vector>

#include "screens/PopupWindow.h"

namespace pb {

class SecondChanceOffer : public PopupWindow {
public:
    static constexpr int buyValue = 19;

    // --- set with the screen ---
    std::vector<std::function<void()>> onBought;

    void Popup() override;
    void GiveUp();
    void Close() override;

protected:
    void BuySecondChance();
};

class OutOfMoves : public Component<OutOfMoves, SecondChanceOffer> {
public:
    static OutOfMoves* Instance;
    void GiveMoreMoves() { BuySecondChance(); }
    void Awake() override { Instance = this; }
    void OnDestroy() override;
};

class TimeIsUp : public Component<TimeIsUp, SecondChanceOffer> {
public:
    static TimeIsUp* Instance;
    void GiveMoreTime() { BuySecondChance(); }
    void Awake() override { Instance = this; }
    void OnDestroy() override;
};

}  // namespace pb
