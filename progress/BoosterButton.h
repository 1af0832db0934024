// The more-moves and more-time boosters' own buttons: a tap spends one from the stock and gives
// the booster at once (the booster popup's buy step, unpaid); with the stock empty it opens the
// booster popup instead. The stocks live in the saved data ("MoreMoves", "MoreTime"); they are
// filled by the prize wheel and start at 3 on a fresh install.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class BoosterPopup;
class Label;

class BoosterButton : public Behaviour {
public:
    // --- set with the screen ---
    BoosterPopup* popup = nullptr;  // the booster's popup

    void Clicked();
    // Takes the button away, except on the level map of the earlier flow.
    void HideButton();

    void Start() override;
    void OnCloned(const CloneMap& map) override;

protected:
    virtual int Stock() const = 0;
    virtual void SetStock(int count) = 0;
    virtual Label* CountLabel() const = 0;
    void ShowStock();
};

class BuyMoreMovesButton : public Component<BuyMoreMovesButton, BoosterButton> {
public:
    static BuyMoreMovesButton* Instance;
    static int moreMoves();
    // Stores the stock and shows it on the live button.
    static void moreMoves(int count);

    Label* movesText = nullptr;  // the count badge

    void HideMoreMovesButton() { HideButton(); }
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

protected:
    int Stock() const override { return moreMoves(); }
    void SetStock(int count) override { moreMoves(count); }
    Label* CountLabel() const override { return movesText; }
};

class BuyMoreTimeButton : public Component<BuyMoreTimeButton, BoosterButton> {
public:
    static BuyMoreTimeButton* Instance;
    static int moreTime();
    static void moreTime(int count);

    Label* timeText = nullptr;

    void HideMoreTimeButton() { HideButton(); }
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

protected:
    int Stock() const override { return moreTime(); }
    void SetStock(int count) override { moreTime(count); }
    Label* CountLabel() const override { return timeText; }
};

}  // namespace pb
