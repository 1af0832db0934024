// The economy on the real screens, as a player meets it: the undo and destroyer controls at
// zero open their shop, buys at the price edges, free stars for a house advert watched to the
// end, a challenge that runs out of moves and its second chance, a lost level costing a life,
// the restart question, the back action on every popup, and the prize wheel on "Levels".
#include "tests/flow/FlowFixture.h"

#include <functional>

#include "engine/AudioSource.h"
#include "play/BlackBallDestroyer.h"
#include "play/UndoManager.h"
#include "progress/BoosterButton.h"
#include "progress/BoosterPopup.h"
#include "progress/ConfirmRestartPopup.h"
#include "progress/FailedPopup.h"
#include "progress/LivesCounter.h"
#include "progress/Roulette.h"
#include "progress/SecondChanceOffer.h"
#include "progress/StarsCount.h"
#include "progress/StarsPopup.h"
#include "services/BackgroundMusic.h"
#include "services/HouseAdvertView.h"

namespace pb::test {
namespace {

using GDM = GameDataManagement;

// Drives the shops, offers and popups through taps, drags and back presses, or by calling a popup
// directly where the way in does not matter. A test stores its stock, mode or lives, opens a
// screen, acts, and then compares three places that must agree: the preference store, the live
// singletons and the labels. The popups' Instance pointers belong to the open screen, so Play or
// Open comes before any use of them. Popup entries can outlive their popup on the ScreenManager
// stack, which is why some tests clear it or press back on it.
class EconomyFlowTest : public PlayScreenTest {
protected:
    GameController& Controller() { return *GameController::Instance; }
    // The board counts as paused while gameIsComlete is set. The tests expect it under an open
    // popup, without any level having been won, and expect it cleared once a purchase, a cancel or
    // a restart returns to play.
    bool Paused() { return Controller().gameIsComlete; }
    // Looked up anew on each call and dereferenced unchecked, so the current screen must hold a
    // "House Adverts" object.
    HouseAdvertView& Advert() { return *GameObject::Find("House Adverts")->GetComponent<HouseAdvertView>(); }
    std::string Balance() { return StarsCount::Instance->balanceLabel->text; }
    // The 0.6 seconds let the tap's effect play out before the next check, and they count towards
    // any timing a test measures. A failed ASSERT here leaves only this helper; the calling test
    // carries on.
    void TapNamed(const char* name) {
        GameObject* o = GameObject::Find(name);
        ASSERT_TRUE(o) << name;
        Tap(o);
        engine.RunSeconds(0.6);
    }
    // The first level (best count 1) played in challenge mode until its one move is spent.
    void RunOutOfMoves() {
        // The mode is stored before the level opens. With a best count of 1, the single drag to
        // the left then uses up the whole allowance and brings up the offer.
        GDM::ChallengeMode(true);
        Play(0);
        MissAMove(0);
        ASSERT_TRUE(OutOfMoves::Instance->Shown());
    }
};

TEST_F(EconomyFlowTest, AtNoUndoTheUndoControlOpensItsShopAndTenBoughtUndoAgain) {
    // One undo in stock, stored before the screen opens, lets the first tap work and the second
    // one meet an empty stock.
    GDM::SaveUndo(1);
    Play(0);
    MissAMove(0);
    TapNamed("Undo");  // the last undo
    EXPECT_EQ(UndoManager::Instance->undoCounter, 0);
    // The undo put the ball back on its first cell, so the same drag works again and leaves
    // exactly one move on the undo stack.
    MissAMove(0);
    ASSERT_EQ(Controller().undoStack.size(), 1u);
    TapNamed("Undo");
    ASSERT_TRUE(BuyUndosPopup::Instance->Shown()) << "the undo control at zero opens its shop";
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Controller().undoStack.size(), 1u) << "nothing was undone";

    TapNamed("Buy Undos Buy");
    EXPECT_FALSE(BuyUndosPopup::Instance->Shown());
    EXPECT_FALSE(Paused());
    // A new store starts with 50 stars and the shop takes 19, so the store and the label must both
    // come to 31.
    EXPECT_EQ(GDM::LoadStars(), 50 - 19);
    EXPECT_EQ(Balance(), "31");
    EXPECT_EQ(UndoManager::Instance->undoCounter, 10);
    EXPECT_EQ(GDM::LoadUndo(), 10);
    TapNamed("Undo");
    EXPECT_TRUE(Controller().undoStack.empty());
    EXPECT_EQ(UndoManager::Instance->undoCounter, 9);

    // The shop's entry is still on the popup stack; a back press there closes nothing more.
    PressBack();
    EXPECT_FALSE(Paused());
    EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");
}

TEST_F(EconomyFlowTest, TheDestroyerAtZeroOpensItsShop) {
    GDM::SaveDestoryer(0);
    Play(0);
    BlackBallDestroyer::Instance->ToggleMode();
    engine.RunSeconds(0.6);
    // With no stock the toggle must not switch the mode on; it leads to the shop instead.
    EXPECT_FALSE(BlackBallDestroyer::blackBallDestructionMode);
    ASSERT_TRUE(BuyDestroyers::Instance->Shown());
    EXPECT_TRUE(Paused());
    TapNamed("Buy Destroyers Buy");
    EXPECT_TRUE(StarsPopup::Instance->Shown()) << "fifty stars buy no destroyers";
    EXPECT_EQ(GDM::LoadDestroyer(), 0);
    TapNamed("Stars Popup Close");
    EXPECT_TRUE(BuyDestroyers::Instance->Shown());
    // 60 is one above the price of 59, so the purchase leaves 1 star. The shop stayed open under
    // the star popup, so its buy button can be tapped again without reopening it.
    GDM::SaveStars(60);
    TapNamed("Buy Destroyers Buy");
    EXPECT_EQ(GDM::LoadDestroyer(), 3);
    EXPECT_EQ(BlackBallDestroyer::Instance->destroyerText->text, "3");
    EXPECT_EQ(GDM::LoadStars(), 1);
    EXPECT_FALSE(Paused());
}

TEST_F(EconomyFlowTest, ExactlyThePriceBuysAndOneStarShortOpensTheStarPopup) {
    struct Case {
        const char* what;
        int price;
        std::function<void()> open, buy;
        std::function<bool()> shown;
        std::function<int()> stock;  // what the buy gives, counted
    };
    Play(0);
    // The lambdas capture nothing and fetch Instance when called. Both move offers share
    // extraMoves as their stock, so the count grows from one case to the next and is compared with
    // a value read at the start of each pass.
    Case cases[] = {
        {"undos", 19, [] { BuyUndosPopup::Instance->Popup(); }, [] { BuyUndosPopup::Instance->Buy(); },
         [] { return BuyUndosPopup::Instance->Shown(); }, [] { return GDM::LoadUndo(); }},
        {"destroyers", 59, [] { BuyDestroyers::Instance->Popup(); }, [] { BuyDestroyers::Instance->Buy(); },
         [] { return BuyDestroyers::Instance->Shown(); }, [] { return GDM::LoadDestroyer(); }},
        {"more moves", 19, [] { BuyMoreMovesPopup::Instance->Popup(); }, [] { BuyMoreMovesPopup::Instance->Buy(); },
         [] { return BuyMoreMovesPopup::Instance->Shown(); }, [] { return GameController::Instance->extraMoves; }},
        {"out of moves", 19, [] { OutOfMoves::Instance->Popup(); }, [] { OutOfMoves::Instance->GiveMoreMoves(); },
         [] { return OutOfMoves::Instance->Shown(); }, [] { return GameController::Instance->extraMoves; }},
        {"out of time", 19, [] { TimeIsUp::Instance->Popup(); }, [] { TimeIsUp::Instance->GiveMoreTime(); },
         [] { return TimeIsUp::Instance->Shown(); }, [] { return int(GameController::Instance->remainingTime); }},
    };
    // No frame runs inside this loop, so remainingTime cannot tick down between the two readings
    // of the stock, and Shown has to change at once, without waiting for an animation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int before = c.stock();
        // One star short, 18 or 58: the purchase must change neither the stars nor the stock.
        GDM::SaveStars(c.price - 1);
        c.open();
        c.buy();
        EXPECT_TRUE(StarsPopup::Instance->Shown());
        EXPECT_TRUE(c.shown()) << "the popup stays open under the star popup";
        EXPECT_EQ(GDM::LoadStars(), c.price - 1);
        EXPECT_EQ(c.stock(), before);
        EXPECT_TRUE(Paused());
        StarsPopup::Instance->CloseThePopUp();
        EXPECT_FALSE(StarsPopup::Instance->Shown());

        // The popup is still open from the failed attempt, so buying again needs no second Popup
        // call. The exact price must leave 0 stars.
        GDM::SaveStars(c.price);
        c.buy();
        EXPECT_FALSE(c.shown());
        EXPECT_EQ(GDM::LoadStars(), 0);
        EXPECT_GT(c.stock(), before);
        EXPECT_FALSE(Paused());
        // A purchase hides the popup but can leave its entry on the stack; clearing it starts the
        // next case with none.
        ScreenManager::popups.clear();
    }
}

TEST_F(EconomyFlowTest, FreeStarsOnlyForAnAdvertWatchedToTheEnd) {
    Open("Levels");
    GDM::SaveStars(0);
    // SaveStars writes only the store, so the label on the open screen is refreshed by hand.
    StarsCount::UpdateValue();
    TapNamed("Star Balance");
    ASSERT_TRUE(StarsPopup::Instance->Shown());
    AudioSource* music = BackgroundMusic::Instance()->audioSource;

    TapNamed("Free Stars Button");
    EXPECT_TRUE(Advert().AdvertShown());
    EXPECT_TRUE(GameObject::Find("Later Button")) << "the later button takes the free button's place";
    // With the 0.6 seconds inside TapNamed the advert has run about 1.8 seconds: long enough for
    // its close button, too short to have ended by itself.
    engine.RunSeconds(1.2);
    ASSERT_TRUE(Advert().CloseShown());
    Tap(Advert().closeButton());  // skipped
    // Gives the music time to come back to full volume before it is measured.
    engine.RunSeconds(2.5);
    EXPECT_EQ(GDM::LoadStars(), 0);
    EXPECT_NEAR(music->volume, BackgroundMusic::maxVolume, 1e-4) << "the music is back after a skipped advert";

    // Closing and reopening the star popup brings the free button back in place of the later one.
    TapNamed("Later Button");
    EXPECT_FALSE(StarsPopup::Instance->Shown());
    TapNamed("Star Balance");
    TapNamed("Free Stars Button");
    engine.RunSeconds(0.5);
    EXPECT_LT(music->volume, BackgroundMusic::maxVolume) << "quiet for the advert";
    // About 3.1 seconds after the tap the advert has closed by itself, and only this way of ending
    // pays the 2 stars.
    engine.RunSeconds(2);  // to the end
    EXPECT_FALSE(Advert().AdvertShown());
    EXPECT_EQ(GDM::LoadStars(), 2);
    EXPECT_EQ(Balance(), "2");
    EXPECT_EQ(StarsPopup::Instance->starsText->text, "2");
    engine.RunSeconds(2.5);
    EXPECT_NEAR(music->volume, BackgroundMusic::maxVolume, 1e-4);
}

TEST_F(EconomyFlowTest, AChallengeOutOfMovesSellsTenMoreAndADestroyer) {
    RunOutOfMoves();
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Controller().numberOfMoves, 1);
    TapNamed("Out Of Moves Buy");
    EXPECT_FALSE(OutOfMoves::Instance->Shown());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(GDM::LoadStars(), 31);
    // The offer adds one destroyer to the three a new player holds.
    EXPECT_EQ(GDM::LoadDestroyer(), 4);
    EXPECT_EQ(Controller().extraMoves, 10);
    EXPECT_EQ(Controller().numberOfMoves, 1) << "the moves used stay as made";
    // Two moves on: back onto the first cell and into the goal.
    DragRight(CellOnScreen(0, 3));
    EXPECT_FALSE(OutOfMoves::Instance->Shown());
    // The miss, the way back and this winning drag make three moves, so 3 is stored although the
    // best count is 1: bought moves still count in the result.
    Win(0);
    EXPECT_EQ(GDM::LoadLevelData(World::Levels()[0].checksum), 3);
}

TEST_F(EconomyFlowTest, TheMoreMovesBoosterSpendsItsStockOrOpensItsPopupOverTheOffer) {
    RunOutOfMoves();
    ASSERT_EQ(BuyMoreMovesButton::moreMoves(), 3);
    TapNamed("Out Of Moves Booster");
    EXPECT_FALSE(OutOfMoves::Instance->Shown());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(BuyMoreMovesButton::moreMoves(), 2);
    EXPECT_EQ(Controller().extraMoves, 10);
    EXPECT_EQ(GDM::LoadStars(), 50) << "the player's own booster costs no stars";

    // Ten moves on, out of moves again; now with no booster left.
    BuyMoreMovesButton::moreMoves(0);
    // The allowance is now 1 plus 10 extra, 11 moves. The count is moved on in one call instead of
    // by ten drags, and the one real drag below then triggers the offer.
    Controller().UpdateNumberOfMoves(10);
    // The ball already stands one cell left of its start after the first miss, so the drag begins
    // at column 3, not 4.
    DragAlong(CellOnScreen(0, 3), -1);
    ASSERT_TRUE(OutOfMoves::Instance->Shown());
    EXPECT_EQ(BuyMoreMovesButton::Instance->movesText->text, "+");
    TapNamed("Out Of Moves Booster");
    ASSERT_TRUE(BuyMoreMovesPopup::Instance->Shown());
    EXPECT_TRUE(OutOfMoves::Instance->Shown());
    TapNamed("Buy More Moves Buy");
    EXPECT_FALSE(BuyMoreMovesPopup::Instance->Shown());
    // One purchase closes both the shop and the offer beneath it. The moves go straight to
    // extraMoves, 10 plus 10, and the booster stock stays at 0.
    EXPECT_FALSE(OutOfMoves::Instance->Shown());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Controller().extraMoves, 20);
    EXPECT_EQ(BuyMoreMovesButton::moreMoves(), 0);
    EXPECT_EQ(GDM::LoadStars(), 31);
}

TEST_F(EconomyFlowTest, GivingUpLosesTheLevelAndALife) {
    RunOutOfMoves();
    TapNamed("Out Of Moves Give Up");
    EXPECT_FALSE(OutOfMoves::Instance->Shown());
    ASSERT_TRUE(FailedPopup::Instance->Shown());
    EXPECT_TRUE(Paused());
    // A new player has five lives; giving up takes one, and the countdown to the next life shows
    // fifteen minutes.
    EXPECT_EQ(LivesCounter::lives(), 4);
    EXPECT_EQ(GameObject::Find("Lives Count")->GetComponent<Label>()->text, "4");
    EXPECT_EQ(GameObject::Find("Next Life Time")->GetComponent<Label>()->text, "15:00");

    TapNamed("Failed Retry Button");
    EXPECT_FALSE(FailedPopup::Instance->Shown());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Controller().numberOfMoves, 0);
    // Two stale entries on the popup stack: back presses there neither give up nor leave.
    PressBack();
    PressBack();
    EXPECT_EQ(LivesCounter::lives(), 4);
    EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");
    EXPECT_FALSE(FailedPopup::Instance->Shown());

    // The retry put the ball and the count back to the start, so a single miss runs out of moves
    // again. Leaving by the menu costs nothing beyond the life lost by giving up: 4 becomes 3.
    MissAMove(0);
    TapNamed("Out Of Moves Give Up");
    TapNamed("Failed Menu Button");
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "Levels");
    EXPECT_EQ(LivesCounter::lives(), 3);
}

TEST_F(EconomyFlowTest, InNormalModeALevelIsNeverLost) {
    Play(0);
    // Each round drags the ball one cell left and back again, so every round starts from the same
    // position. Three rounds make 6 moves, well over the best count of 1, without an offer or a
    // lost life.
    for (int i = 0; i < 3; ++i) {
        MissAMove(0);
        DragRight(CellOnScreen(0, 3));
    }
    EXPECT_FALSE(OutOfMoves::Instance->Shown());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Controller().numberOfMoves, 6);
    EXPECT_EQ(LivesCounter::lives(), 5);
}

TEST_F(EconomyFlowTest, TheBackActionClosesEachPopupAsItsCloseDoes) {
    struct Case {
        const char* popup;
        std::function<PopupWindow*()> open;
        std::function<void()> expect;
    };
    Play(0);
    // A null expect means that back simply returns to the running level. The two offers differ:
    // closing them is giving up, so the failed popup must follow.
    Case cases[] = {
        {"undo shop", [] { BuyUndosPopup::Instance->Popup(); return BuyUndosPopup::Instance; }, nullptr},
        {"destroyer shop", [] { BuyDestroyers::Instance->Popup(); return BuyDestroyers::Instance; }, nullptr},
        {"more moves shop", [] { BuyMoreMovesPopup::Instance->Popup(); return BuyMoreMovesPopup::Instance; }, nullptr},
        {"more time shop", [] { BuyMoreTimePopup::Instance->Popup(); return BuyMoreTimePopup::Instance; }, nullptr},
        {"restart question", [] { ConfirmRestartPopup::Instance->Popup(); return ConfirmRestartPopup::Instance; }, nullptr},
        {"star popup", [] { StarsPopup::Instance->Popup(); return StarsPopup::Instance; }, nullptr},
        {"out of time", [] { TimeIsUp::Instance->Popup(); return TimeIsUp::Instance; },
         [] { EXPECT_TRUE(FailedPopup::Instance->Shown()) << "giving up passes to the failed popup"; }},
        {"out of moves", [] { OutOfMoves::Instance->Popup(); return OutOfMoves::Instance; },
         [] { EXPECT_TRUE(FailedPopup::Instance->Shown()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        // Entries left by an earlier case would otherwise share the stack with the popup this back
        // press is meant for.
        ScreenManager::popups.clear();
        PopupWindow* popup = c.open();
        engine.RunSeconds(0.6);
        ASSERT_TRUE(popup->Shown());
        PressBack();
        EXPECT_FALSE(popup->Shown());
        if (c.expect) {
            c.expect();
            // Hidden directly, because its own buttons would restart the level or leave the screen
            // that the remaining cases need.
            FailedPopup::Instance->Hide();
        } else {
            EXPECT_FALSE(Paused());
        }
        EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");
    }
    // The failed popup's back leaves the level.
    ScreenManager::popups.clear();
    FailedPopup::Instance->Popup();
    PressBack();
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "Levels");
    // And on "Levels" the wheel and the star popup close, and the screen stays.
    Roulette::Instance->Popup();
    PressBack();
    EXPECT_FALSE(Roulette::Instance->Shown());
    StarsPopup::Instance->Popup();
    PressBack();
    EXPECT_FALSE(StarsPopup::Instance->Shown());
    EXPECT_EQ(engine.CurrentScreen(), "Levels");
}

TEST_F(EconomyFlowTest, TheRetryButtonAsksFirstAndShowsTheLives) {
    LivesCounter::lives(3);
    Play(0);
    MissAMove(0);
    TapNamed("Retry Button");
    ASSERT_TRUE(ConfirmRestartPopup::Instance->Shown());
    EXPECT_TRUE(Paused());
    EXPECT_EQ(GameObject::Find("Restart Lives Counter")->GetComponent<Label>()->text, "3");
    TapNamed("Restart Cancel Button");
    EXPECT_FALSE(Paused());
    // Cancelling keeps the move already made; only the confirmed restart below sets the count to
    // 0.
    EXPECT_EQ(Controller().numberOfMoves, 1);
    TapNamed("Retry Button");
    TapNamed("Restart Button");
    EXPECT_FALSE(ConfirmRestartPopup::Instance->Shown());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Controller().numberOfMoves, 0);
    EXPECT_EQ(LivesCounter::lives(), 3) << "a restart costs no life";
}

TEST_F(EconomyFlowTest, TheWheelsPrizeLandsAndReachesTheBalanceAndANewWinEarnsATicket) {
    Open("Levels");
    ASSERT_EQ(Roulette::tickets(), 1) << "a new player's ticket for the day";
    EXPECT_EQ(GameObject::Find("Wheel Badge Count")->GetComponent<Label>()->text, "1");
    // A fixed seed makes the draw the same on every run, so it has to be set before the spin.
    platform.random.Seed(3);
    TapNamed("Wheel Button");
    ASSERT_TRUE(Roulette::Instance->Shown());
    TapNamed("Spin Button");
    EXPECT_EQ(Roulette::tickets(), 0);
    EXPECT_FALSE(GameObject::Find("Wheel Badge")) << "the badge goes with the last ticket";
    // Read while the wheel still turns: the store already holds the outcome, while the label keeps
    // showing the old 50 until the wheel lands.
    const int stars = GDM::LoadStars();
    EXPECT_EQ(Balance(), "50") << "the stars reach the balance as the wheel lands";
    // The limit ends the wait with a failure if the wheel never lands, instead of hanging the
    // test.
    ASSERT_TRUE(engine.RunUntil([] { return Roulette::Instance->wheelEnd->ActiveSelf(); }, 60 * 20));
    EXPECT_EQ(Balance(), std::to_string(stars));
    EXPECT_TRUE(GameObject::Find("No Ticket"));
    TapNamed("Prize Wheel Close");
    EXPECT_FALSE(Roulette::Instance->Shown());

    // The spin used the only ticket, so the count goes from 0 to 1 with this first win and must
    // still be 1 after the same level is won again.
    Play(0);
    Win(0);
    EXPECT_EQ(Roulette::tickets(), 1) << "a level won for the first time";
    Play(0);
    Win(0);
    EXPECT_EQ(Roulette::tickets(), 1) << "not again for the same level";
}

}  // namespace
}  // namespace pb::test
