// "02 Gameplay" as the program builds it: a real win by a drag, the level-clear dialog and its
// answers with the adverts between, the exit question and popup on the back key, and the
// skip-level advert.
#include "tests/flow/FlowFixture.h"

#include "level/RunTimeValues.h"
#include "play/GameController.h"
#include "progress/ClearLevelModal.h"
#include "screens/ConfirmExitPopup.h"
#include "screens/ModalPanel.h"
#include "services/HouseAdvertView.h"

namespace pb::test {
namespace {

// Drives the gameplay screen through taps, the back key and won levels, then checks the open
// dialog, the current screen, stored results and shared play state. Each test begins with Play and
// lets engine time pass before it looks, because adverts, popups and screen changes take time. The
// waits matter both ways: too short and a change is not over, too long and an advert ends before
// it can be seen or closed. The helpers look their objects up at each call, so no pointer is kept
// across a scene load. Shown dereferences the panel's details, so a dialog must be open when it is
// called.
class GameplayScreenTest : public PlayScreenTest {
protected:
    ModalPanel& Panel() { return *ModalPanel::Instance(); }
    const ModalPanelDetails& Shown() { return *Panel().shown(); }
    HouseAdvertView& Advert() { return *GameObject::Find("House Adverts")->GetComponent<HouseAdvertView>(); }
};

TEST_F(GameplayScreenTest, WinningWithinParShowsTheGemAndStoresTheMoves) {
    Play(0);
    Win(0);
    ASSERT_TRUE(Panel().shown());
    EXPECT_EQ(Shown().iconImage, "Gem");
    EXPECT_TRUE(Shown().question.empty());
    EXPECT_TRUE(Shown().button1Details && Shown().button2Details && Shown().button3Details);
    EXPECT_EQ(Shown().button1Details->buttonTitle, "\xef\x8d\x9c Menu");
    EXPECT_TRUE(ScreenManager::DisableBackButton);
    // OR-ing over the whole list of played clips lets other sounds come before or after the gem's.
    bool gemHeard = false;
    for (auto& p : platform.audio.played) gemHeard |= p.clip == "gem" && p.volume == 4;
    EXPECT_TRUE(gemHeard);
    // Results are stored under the level's checksum, not its index; the win took one push, so 1 is
    // stored.
    EXPECT_EQ(GameDataManagement::LoadLevelData(World::Levels()[0].checksum), 1);
    // The back key does nothing while the dialog is open.
    PressBack();
    // Time for a screen change to show, had the key started one.
    engine.RunSeconds(0.5);
    EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");
    EXPECT_TRUE(Panel().shown());
}

TEST_F(GameplayScreenTest, DialogIconFollowsTheMovesAgainstPar) {
    Play(0);
    auto* dialog = GameObject::Find("Gameplay")->GetComponent<ClearLevelModal>();
    // Par is set by hand so the cases can sit on both sides of it: 11 and 12 are within par and
    // give the gem, 13 is one over and gives the gold ball.
    World::Levels()[0].moves = 12;
    struct Case {
        int moves;
        const char* icon;
    };
    for (Case c : {Case{11, "Gem"}, Case{12, "Gem"}, Case{13, "Gold-Ball"}}) {
        SCOPED_TRACE(c.moves);
        // Setting the counter and calling Clear builds the dialog for any move count without
        // playing those moves.
        dialog->movesCounter->Value = c.moves;
        dialog->Clear();
        EXPECT_EQ(Shown().iconImage, c.icon);
    }
    // A community level's dialog offers no next level.
    RunTimeValues::isCommunityLevels = true;
    dialog->Clear();
    EXPECT_TRUE(Shown().button1Details && Shown().button2Details);
    EXPECT_FALSE(Shown().button3Details);
}

TEST_F(GameplayScreenTest, NextPassesAnAdvertThenOpensTheNextLevel) {
    Play(0);
    Win(0);
    Tap(Panel().button3->gameObject());
    // Answering the dialog gives the back key back at once, before the advert has started.
    EXPECT_FALSE(ScreenManager::DisableBackButton);
    engine.RunSeconds(0.5);
    EXPECT_TRUE(Advert().AdvertShown());
    // The level changes only once the advert is over, so the old screen is still there behind it.
    EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");
    engine.RunSeconds(3);  // watched to the end
    EXPECT_FALSE(Advert().AdvertShown());
    EXPECT_EQ(RunTimeValues::currentLevel, 1);
    EXPECT_EQ(SharedLevelIndex::Game().Value, 1);
    EXPECT_EQ(GameController::Instance->levelInfo->title, World::Levels()[1].title);
    EXPECT_FALSE(GameController::Instance->levelCleared);
}

TEST_F(GameplayScreenTest, NextAfterTheLastLevelGoesBackToTheStartScreen) {
    Play(11);
    Win(11);
    Tap(Panel().button3->gameObject());
    engine.RunSeconds(3.5);
    EXPECT_EQ(engine.CurrentScreen(), "Levels");
    // Index 11 is the last level here, so the index stays put instead of stepping past the end of
    // the list.
    EXPECT_EQ(RunTimeValues::currentLevel, 11);
}

TEST_F(GameplayScreenTest, MenuLeavesAfterASkippedAdvertAndRetryReplaysAtOnce) {
    Play(0);
    Win(0);
    Tap(Panel().button2->gameObject());  // retry
    EXPECT_FALSE(Panel().shown());
    EXPECT_FALSE(GameController::Instance->levelCleared);
    EXPECT_EQ(GameController::Instance->numberOfMoves, 0);
    EXPECT_FALSE(Advert().AdvertShown());
    // Retry reset the board and the move count, so the level has to be won again to bring the
    // dialog back.
    Win(0);
    Tap(Panel().button1->gameObject());  // menu
    // The close button is not there from the start of an advert; this wait is long enough for it
    // to appear, yet ends before the advert does.
    engine.RunSeconds(1.2);
    ASSERT_TRUE(Advert().CloseShown());
    Tap(Advert().closeButton());
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "Levels");
    EXPECT_TRUE(Log::Contains("Advert video skipped"));
}

TEST_F(GameplayScreenTest, BackKeyAsksBeforeLeavingAndASecondPressCancels) {
    Play(0);
    PressBack();
    ASSERT_TRUE(Panel().shown());
    EXPECT_EQ(Shown().question, "Are you sure you want to exit?");
    PressBack();
    EXPECT_FALSE(Panel().shown());
    // This flag stops play while a question is open, so cancelling must clear it or the board
    // would stay dead.
    EXPECT_FALSE(GameController::Instance->gameIsComlete);
    PressBack();
    Tap(Panel().button1->gameObject());  // "Yes"
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "Levels");
}

TEST_F(GameplayScreenTest, ExitPopupPausesAndTheBackKeyClosesItFirst) {
    Play(0);
    Tap(GameObject::Find("Back Button"));
    engine.RunSeconds(0.6);
    auto* popup = ConfirmExitPopup::Instance->gameObject();
    // An open popup rests at x = 0; a closed one is parked beyond x = 1000, off the design's
    // width, which the check after the back press relies on.
    EXPECT_FLOAT_EQ(popup->Position().x, 0);
    EXPECT_TRUE(GameController::Instance->gameIsComlete);
    EXPECT_EQ(ScreenManager::popups.size(), 1u);
    PressBack();
    EXPECT_GT(popup->Position().x, 1000);
    EXPECT_FALSE(GameController::Instance->gameIsComlete);
    EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");
    EXPECT_FALSE(Panel().shown()) << "the press that closed the popup also asked about leaving";
    // The popup's own leave button leaves.
    Tap(GameObject::Find("Back Button"));
    engine.RunSeconds(0.6);
    Tap(GameObject::Find("Leave Button"));
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "Levels");
}

TEST_F(GameplayScreenTest, SkipLevelPaysOnlyForAWatchedAdvert) {
    Play(2);
    auto* skip = GameObject::Find("Skip Button");
    ASSERT_TRUE(skip) << "an unplayed level with a ready advert offers the skip";
    Tap(skip);
    engine.RunSeconds(1.2);
    Tap(Advert().closeButton());  // skipped: no reward
    // One frame is enough for the skipped advert's outcome to reach the button.
    engine.Frame();
    EXPECT_FALSE(skip->ActiveSelf());
    // 0 means no result is stored, so the level still counts as unplayed.
    EXPECT_EQ(GameDataManagement::LoadLevelData(2), 0);
    EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");

    // The button stays hidden after a skipped advert; loading the scene again offers it anew, as
    // the level still has no result.
    ScreenManager::Instance()->LoadScene(ScreenNames::GAMEPLAY);
    engine.RunSeconds(1);
    Tap(GameObject::Find("Skip Button"));
    engine.RunSeconds(2.5);  // watched
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "Levels");
    // A skipped level is stored as -1, which no real move count can equal.
    EXPECT_EQ(GameDataManagement::LoadLevelData(2), -1);
    // The shared index moves on from 2 to 3, so "Levels" opens on the level after the skipped one.
    EXPECT_EQ(SharedLevelIndex::Game().Value, 3);
}

}  // namespace
}  // namespace pb::test
