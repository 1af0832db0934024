// The controller's level flow: the usage events, restart, pause and resume, leaving the level,
// skipping it for a rewarded advert, the moves and time operations and the top bar.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Screens.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "platform/Log.h"
#include "play/LevelAdverts.h"
#include "screens/ScreenManager.h"
#include "services/AdsSettings.h"
#include "services/HouseAdverts.h"
#include "tests/play/PlayFixture.h"

namespace pb::test {
namespace {

// Stands in for the advert service: ready or not, and how the player watched.
class ScriptedAdverts : public LevelAdverts {
public:
    // Both flags start as the good case, so a test changes just what it wants to go wrong.
    bool ready = true;
    bool watchedToTheEnd = true;
    int bannersHidden = 0;
    int shown = 0;
    bool RewardAdIsReady() override { return ready; }
    void ShowRewardAd(std::function<void(bool)> done) override {
        ++shown;
        // The callback runs before ShowRewardAd returns, so a test can check the controller's
        // reaction on its very next line. A service that is not ready reports false, the same
        // answer as an advert left early.
        done(ready && watchedToTheEnd);
    }
    void HideBannerAds() override { ++bannersHidden; }
};

class GameControllerFlowTest : public PlayFixture {
protected:
    // Reads the usage file again on every call, one JSON document per line, so the vector follows
    // the order in which the events were written. A result taken earlier does not grow with later
    // events.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(usage.File());
        for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
        return events;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (auto& e : Events()) names.push_back(e["event"]);
        return names;
    }
};

TEST_F(GameControllerFlowTest, PlayReportsGameplayLevelStartAndLevelCompleteWithTheLevelIndex) {
    // The index has to be in place before Load, because loading the level is what reports
    // "level_start".
    RunTimeValues::currentLevel = 6;
    Load(Board({"220 300"}));
    // Loading level 6 already puts this at 5, one below the current level, before anything has
    // been won.
    EXPECT_EQ(RunTimeValues::lastFinishedLevel, 5);
    Swipe(0, 0, Direction::Right);
    ASSERT_TRUE(controller->levelCleared);
    auto events = Events();
    // An ASSERT, since the lines below index events 0 to 2 and would read past the end of a
    // shorter list.
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"level_start", "gameplay", "level_complete"}));
    EXPECT_EQ(events[0]["data"]["level_index"], 6);
    EXPECT_EQ(events[2]["data"]["level_index"], 6);
    EXPECT_TRUE(events[1]["data"].empty());
}

TEST_F(GameControllerFlowTest, CommunityLevelsAndTheEditorReportLess) {
    RunTimeValues::isCommunityLevels = true;
    Load(Board({"220 300"}));
    Swipe(0, 0, Direction::Right);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"gameplay", "level_complete"}));
    EXPECT_EQ(GameDataManagement::GetCommunityLevelsCompleted(), 1);

    RunTimeValues::isCommunityLevels = false;
    // Drops what the community level logged, so the check for the plays message below sees the
    // editor's load alone.
    Log::Clear();
    Load(Board({"220 300"}), 0, "07 Level Editor");
    // The usage file still holds the two events of the community level, so a count of 2 means that
    // the editor's load added none.
    EXPECT_EQ(EventNames().size(), 2u);  // neither "gameplay" nor "level_start" from the editor
    EXPECT_FALSE(Log::Contains("INCREMENT THE NUMBER OF PLAYS HERE"));
}

TEST_F(GameControllerFlowTest, RestartBeginsAgainWithNoMovesNoUndoAndAFreshBoard) {
    Load(Board({"220 300 200"}), 3);
    Swipe(0, 0, Direction::Right);
    ASSERT_TRUE(controller->levelCleared);
    // This flag and the best move count are static, so they do not go away with a controller
    // object. The restart has to clear the first and keep or restore the second, which is the 3
    // given to Load.
    ASSERT_TRUE(GameController::alreadySubtractedLives);
    controller->RestartAfterWinning();
    Rest();
    EXPECT_EQ(Row(0).substr(0, 3), "W..");
    EXPECT_EQ(controller->numberOfMoves, 0);
    EXPECT_EQ(screen.movesCounter->Value, 0);
    EXPECT_TRUE(controller->undoStack.empty());
    EXPECT_FALSE(controller->levelCleared);
    EXPECT_FALSE(controller->gameIsComlete);
    EXPECT_FALSE(GameController::alreadySubtractedLives);
    EXPECT_EQ(GameController::bestMovesForCurrentLevel, 3);
    Swipe(0, 0, Direction::Right);
    EXPECT_TRUE(controller->levelCleared);  // and it can be won again
}

// The retry button answers while a move is still being shown: the new board is left as built,
// and what was left of the old move (here the twin's part) is not shown on it.
TEST_F(GameControllerFlowTest, ARestartWhileAMoveIsShownLeavesTheNewBoardAsBuilt) {
    Load(Board({"240 400 200 200", "200 200 240"}));
    // Taken before the touch, as the picture of the board that the restart must bring back.
    std::vector<std::string> start = Rows(2, 4);
    Press(CentreOf(0, 0));
    // 80 units is past the 48 that push a ball, so the move has begun when the restart comes.
    // There is no Rest between the release and the restart, because that would let the move finish
    // and leave nothing to interrupt.
    MoveBy({80, 0});
    Release();
    controller->RestartTopBar();
    Rest();
    // Gives anything left over from the old move time to turn up on the new board before it is
    // compared.
    engine.RunSeconds(1);
    EXPECT_EQ(Rows(2, 4), start);
    EXPECT_EQ(controller->numberOfMoves, 0);
    // Both reds must be back on the cells they were built on, with three records in agreement: the
    // cell number in the builder's state, the cell the ball's view refers to, and the place where
    // its picture is drawn. A leftover animation could shift the picture while the other two stay
    // right.
    for (BallScript* red : {BallAt(0, 0), BallAt(1, 2)}) {
        ASSERT_NE(red, nullptr);
        EXPECT_EQ(screen.builder->state.ballCell[red->number], red->GetGrid()->number);
        EXPECT_NEAR(red->gameObject()->Position().x, red->GetGrid()->gameObject()->Position().x, 1e-3);
    }
}

TEST_F(GameControllerFlowTest, APausedLevelTakesNoTouchUntilResumed) {
    Load(Board({"220 200 200"}));
    controller->PauseGame();
    EXPECT_TRUE(Log::Contains("Pause game"));
    // The same swipe is made before and after resuming, so the pause alone can account for the
    // different result.
    Swipe(0, 0, Direction::Right);
    EXPECT_EQ(Row(0).substr(0, 3), "W..");
    controller->ResumeGame();
    EXPECT_TRUE(Log::Contains("Resume game"));
    Swipe(0, 0, Direction::Right);
    EXPECT_EQ(Row(0).substr(0, 3), ".W.");
}

TEST_F(GameControllerFlowTest, BackLeavesForTheListTheLevelCameFromAndHidesTheBanner) {
    ScriptedAdverts adverts;
    // Back needs a registered screen to go to. The builders are empty because the test looks at
    // nothing but the name of the screen reached.
    Screens::Register("Levels", [] {});
    Screens::Register("Community Levels", [] {});
    struct Case {
        bool community;
        const char* screen;
    } cases[] = {{false, "Levels"}, {true, "Community Levels"}};
    for (const Case& c : cases) {
        RunTimeValues::isCommunityLevels = c.community;
        Load(Board({"220 200"}));
        controller->adverts = &adverts;
        controller->Back();
        // The change of screen is not expected at once, so a few frames pass before the name is
        // read.
        engine.RunFrames(5);
        EXPECT_EQ(engine.CurrentScreen(), c.screen);
    }
    // The counter runs on over both cases: one hidden banner for each way back.
    EXPECT_EQ(adverts.bannersHidden, 2);
}

TEST_F(GameControllerFlowTest, AWatchedAdvertSkipsTheLevelAndAnAbandonedOneHidesTheOffer) {
    ScriptedAdverts adverts;
    Screens::Register("Levels", [] {});
    RunTimeValues::currentLevel = 4;
    Load(Board({"220 200"}));
    GameObject* skip = GameObject::Create("Skip Level");
    controller->skipLevelAdButton = skip;
    controller->adverts = &adverts;

    // The abandoned advert goes first because it leaves the level open and unrecorded, so the same
    // controller can be asked again.
    adverts.watchedToTheEnd = false;
    controller->WatchAdToSkipLevel();
    EXPECT_FALSE(skip->ActiveSelf());
    // 0 is what an unrecorded level reads as. A skipped one reads as -1 further down, which sets
    // it apart from a level with no result.
    EXPECT_EQ(GameDataManagement::LoadLevelData(4), 0);

    adverts.watchedToTheEnd = true;
    controller->WatchAdToSkipLevel();
    // The shared index moves on from 4 to 5, while the skip is recorded under the level that was
    // left, 4.
    EXPECT_EQ(SharedLevelIndex::Game().Value, 5);
    EXPECT_EQ(GameDataManagement::LoadLevelData(4), -1);
    engine.RunFrames(5);
    EXPECT_EQ(engine.CurrentScreen(), "Levels");
}

TEST_F(GameControllerFlowTest, SkippingGoesThroughTheGamesAdvertServiceAndScreenManager) {
    // The settings instance is static, so one left from earlier is dropped first. The one used
    // here is then loaded with the placements set below, whose names must match those given to the
    // house adverts.
    AdsSettings::Unload();
    platform.settings.Set("ads_rewarded_placement", "rewardedVideo");
    platform.settings.Set("ads_banner_placement", "banner");
    HouseAdverts house{{"rewardedVideo", "banner"}, HouseAdverts::Timing{0.5f, 1.0f, 2.0f}};
    // The platform holds a plain pointer to a local object, so it has to be cleared again before
    // the test ends.
    Platform().adverts = &house;
    Screens::Register("Levels", [] {});
    RunTimeValues::currentLevel = 4;
    Load(Board({"220 200"}));
    GameObject::Create("Screen Manager")->AddComponent<ScreenManager>();  // loads the advert settings
    // Long enough for the rewarded advert to become ready. Without this wait the offer would have
    // nothing to show.
    engine.RunSeconds(0.7);
    ASSERT_NE(AdsSettings::Instance, nullptr);
    ASSERT_TRUE(AdsSettings::Instance->RewardAdIsReady());

    controller->WatchAdToSkipLevel();
    engine.Frame();
    EXPECT_TRUE(house.Showing());
    EXPECT_EQ(GameDataManagement::LoadLevelData(4), 0);  // nothing until it has been watched
    // Runs past the end of the advert, which is when the skip is recorded. The change of screen
    // gets its own wait after that.
    engine.RunSeconds(2.2);
    EXPECT_EQ(GameDataManagement::LoadLevelData(4), -1);
    EXPECT_EQ(SharedLevelIndex::Game().Value, 5);
    engine.RunSeconds(0.5);
    EXPECT_EQ(engine.CurrentScreen(), "Levels");
    AdsSettings::Unload();
    Platform().adverts = nullptr;
}

TEST_F(GameControllerFlowTest, MovesAndTimeOperations) {
    Load(Board({"220 200"}), 6);
    controller->SetupTimeCount(30);
    EXPECT_FALSE(controller->unknownTime);
    controller->UpdateTimeCount(5);
    EXPECT_FLOAT_EQ(controller->remainingTime, 25);
    controller->GiveMoreTime(10);
    EXPECT_FLOAT_EQ(controller->remainingTime, 35);
    // Zero means that no time is set. The counter restarts from 0 and the same update now adds
    // instead of subtracting: 0 + 5 = 5, where a limit of 30 gave 30 - 5 = 25.
    controller->SetupTimeCount(0);
    EXPECT_TRUE(controller->unknownTime);
    controller->UpdateTimeCount(5);  // with no time set the counter only grows
    EXPECT_FLOAT_EQ(controller->remainingTime, 5);

    // Bought moves raise the limit; the moves used, which the score counts, stay as made.
    controller->UpdateNumberOfMoves(2);
    controller->PauseGame();
    controller->GiveMoreMoves(3);
    EXPECT_EQ(controller->extraMoves, 3);
    EXPECT_EQ(controller->numberOfMoves, 2);
    EXPECT_EQ(screen.movesCounter->Value, 2);
    EXPECT_FALSE(controller->gameIsComlete);
    // Without an argument the purchase is MORE_MOVES, and it is added to the 3 already bought
    // instead of replacing them.
    controller->GiveMoreMoves();
    EXPECT_EQ(controller->extraMoves, 3 + GameController::MORE_MOVES);
    EXPECT_EQ(controller->numberOfMoves, 2);
    // Changes the number shown and nothing else: the display says 4 while 2 moves have been made.
    controller->SetMovesCounter(4);
    EXPECT_EQ(screen.movesCounter->Value, 4);
    EXPECT_EQ(controller->numberOfMoves, 2);
    // Adds one move by default and writes the display afresh from the moves made, so it shows 2 +
    // 1 = 3 and not 4 + 1 = 5.
    controller->UpdateNumberOfMoves();
    EXPECT_EQ(controller->numberOfMoves, 3);
    EXPECT_EQ(screen.movesCounter->Value, 3);
    controller->SetupMovesAndTime();
    EXPECT_EQ(controller->numberOfMoves, 0);
    EXPECT_EQ(controller->extraMoves, 0) << "every start of the level begins without bought moves";
    EXPECT_EQ(GameController::bestMovesForCurrentLevel, 6);
}

TEST_F(GameControllerFlowTest, TheTopBarTurnsAwayAndBack) {
    Load(Board({"220 200"}));
    GameObject* bar = GameObject::Create("Top Bar");
    // The bar is not handed to the controller, so it carries the tag by which it can be found.
    bar->tag = "TopBar";
    controller->ToggleTopBar("hide");
    engine.RunSeconds(0.8);
    // The angle is expected as -90 and not wrapped round to 270, so the turn back ends at exactly
    // 0.
    EXPECT_NEAR(bar->localEulerAngles.x, -90, 1e-3);
    controller->ToggleTopBar("show");
    engine.RunSeconds(0.8);
    EXPECT_NEAR(bar->localEulerAngles.x, 0, 1e-3);
    // An unknown word is answered with a log message that names the two accepted ones.
    controller->ToggleTopBar("sideways");
    EXPECT_TRUE(Log::Contains("\"show\" or \"hide\""));
}

TEST_F(GameControllerFlowTest, ResetGridGivesAnEmptyRecordAndConfirmBackOnlySaysSo) {
    Load(Board({"220 200"}));
    controller->ResetGrid();
    EXPECT_EQ(controller->levelInfo->data, DefaultLevelGrid());
    controller->ConfirmBack();
    EXPECT_TRUE(Log::Contains("ConfirmBack method is no longer being used."));
    // Unlike Back, this leaves the player on the play screen.
    EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");
}

}  // namespace
}  // namespace pb::test
