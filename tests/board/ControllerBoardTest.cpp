// The controller as the board uses it: level set-up, goals, the input lock, sounds.
#include <gtest/gtest.h>

#include <set>

#include <fstream>

#include "engine/Screens.h"
#include "level/RunTimeValues.h"
#include "platform/local/JsonLinesUsageStatistics.h"
#include "platform/Log.h"
#include "tests/board/BoardFixture.h"

namespace pb {
namespace {

using test::Board;
using ControllerBoardTest = test::BoardFixture;

// The controller is first filled with the leftovers of a finished game (five moves, both end flags
// set, the blocker switched off), so that each reset checked below has something to undo.
TEST_F(ControllerBoardTest, SetLevelInfoStartsTheLevelAfresh) {
    GameObject* blocker = GameObject::Create("Blocker");
    blocker->SetActive(false);
    controller->blocker = blocker;
    controller->numberOfMoves = 5;
    movesCounter.Value = 5;
    controller->levelCleared = true;
    controller->gameIsComlete = true;
    auto level = std::make_shared<LevelInfo>("Seven", Board({"220 320"}));
    // The best score for the level comes from the record's own moves, so 7 must turn up in
    // bestMovesForCurrentLevel while the player's counters go back to 0.
    level->moves = 7;
    Log::Clear();
    controller->SetLevelInfo(level);
    EXPECT_EQ(controller->levelInfo, level);
    EXPECT_EQ(controller->numberOfMoves, 0);
    EXPECT_EQ(movesCounter.Value, 0);
    EXPECT_EQ(GameController::bestMovesForCurrentLevel, 7);
    EXPECT_FALSE(controller->levelCleared);
    EXPECT_FALSE(controller->gameIsComlete);
    EXPECT_TRUE(blocker->ActiveSelf());
    // The controller points at the builder's own goal list, not at a copy; its one entry here
    // comes from code 320.
    EXPECT_EQ(controller->gridGoalList, &builder->goalList);
    ASSERT_EQ(controller->gridGoalList->size(), 1u);
    EXPECT_TRUE(Log::Contains("INCREMENT THE NUMBER OF PLAYS HERE"));
    EXPECT_EQ(builder->levelGridsInitializer, level->data);
}

// What the on-device usage log holds, one event a line.
std::vector<std::string> UsageLines(const JsonLinesUsageStatistics& usage) {
    // The file is read from its start at each call, so a test can compare the log before and after
    // a step. A file that does not exist gives an empty list, as the first getline fails.
    std::vector<std::string> lines;
    std::ifstream in(usage.File());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(ControllerBoardTest, LevelStartIsReportedForCatalogueLevelsOnly) {
    JsonLinesUsageStatistics usage(platform.files->DataPath("usage.jsonl"));
    // The platform holds the address of a local object, so the pointer goes back to nullptr before
    // usage leaves scope.
    Platform().usage = &usage;
    RunTimeValues::currentLevel = 12;
    controller->SetLevelInfo(std::make_shared<LevelInfo>());
    auto lines = UsageLines(usage);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"event\":\"level_start\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"level_index\":12"), std::string::npos) << lines[0];

    RunTimeValues::isCommunityLevels = true;
    controller->SetLevelInfo(std::make_shared<LevelInfo>());
    // The count stays at the one line of the catalogue level, so the community level added
    // nothing.
    EXPECT_EQ(UsageLines(usage).size(), 1u);
    Platform().usage = nullptr;
}

TEST_F(ControllerBoardTest, EditorTrialIsNeitherCountedNorReported) {
    JsonLinesUsageStatistics usage(platform.files->DataPath("usage.jsonl"));
    Platform().usage = &usage;
    Screens::Register("07 Level Editor", [] {
        auto* editorController = GameObject::Create("Game Controller")->AddComponent<GameController>();
        editorController->PlayOn(*GameObject::Create("Level Builder")->AddComponent<LevelBuilder>());
    });
    engine.LoadScreenNow("07 Level Editor");
    BoardTemplates::CreateFor(*LevelBuilder::Instance);
    Log::Clear();
    GameController::Instance->SetLevelInfo(std::make_shared<LevelInfo>("trial", Board({"220 310"})));
    EXPECT_FALSE(Log::Contains("INCREMENT THE NUMBER OF PLAYS HERE"));
    EXPECT_TRUE(UsageLines(usage).empty());
    // The trial is still built in full: 220 gives a cell and a white ball, 310 a goal cell with no
    // ball, three objects together.
    EXPECT_EQ(LevelBuilder::Instance->allBoardObjects.size(), 3u);
    Platform().usage = nullptr;
}

TEST_F(ControllerBoardTest, TimeSetUpRemembersTheLastTime) {
    controller->SetupTimeCount(0);
    EXPECT_TRUE(controller->unknownTime);
    controller->SetupTimeCount(90);
    EXPECT_FALSE(controller->unknownTime);
    EXPECT_FLOAT_EQ(controller->remainingTime, 90);
    // The blank record sets no time itself, so the 90 left after this call is the one carried over
    // in the static lastKnownTime.
    controller->SetLevelInfo(std::make_shared<LevelInfo>());
    EXPECT_FLOAT_EQ(controller->remainingTime, 90);
    EXPECT_FLOAT_EQ(GameController::lastKnownTime, 90);
    controller->SetupTimeCount(0);
}

TEST_F(ControllerBoardTest, LockRunsOutAfterAQuarterSecond) {
    controller->TempLockMovement();
    EXPECT_FALSE(controller->controlEnabled);
    EXPECT_FLOAT_EQ(controller->countDown, 0.25f);
    int frames = 0;
    // The cap of 100 frames ends the loop even if the lock never runs out; the upper bound below
    // then fails instead of the test hanging.
    while (!controller->controlEnabled && frames < 100) {
        engine.Frame();
        ++frames;
    }
    // 0.25 s at 60 frames a second, give or take the rounding of the last frame.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 16);
}

TEST_F(ControllerBoardTest, WonOrPausedLevelKeepsInputOffWhenTheLockRunsOut) {
    controller->TempLockMovement();
    controller->gameIsComlete = true;
    // Half a second is twice the lock's 0.25 s, so from here on only gameIsComlete holds input
    // off. Once it is cleared, a single frame is enough to give input back.
    engine.RunSeconds(0.5);
    EXPECT_FALSE(controller->controlEnabled);
    controller->gameIsComlete = false;
    engine.Frame();
    EXPECT_TRUE(controller->controlEnabled);
}

TEST_F(ControllerBoardTest, BallSoundIsOneOfTheFirstNine) {
    // The extra clip goes to the end of the list, past the nine that may be drawn. With even
    // draws, the chance that 200 of them miss a given clip is (8/9)^200, far below one in a
    // billion.
    controller->ballMovementSound.push_back("Never-Played");
    std::set<std::string> heard;
    for (int i = 0; i < 200; ++i) {
        controller->PlayBallSound();
        engine.Frame();
    }
    for (auto& play : platform.audio.played) heard.insert(play.clip);
    EXPECT_EQ(heard.size(), 9u);
    EXPECT_EQ(heard.count("Never-Played"), 0u);
}

TEST_F(ControllerBoardTest, FewerSoundsThanNineStillPlay) {
    // With one clip in the list the draw has to be bounded by the list's size as well as by nine,
    // or it would index past the end.
    controller->ballMovementSound = {"Only"};
    controller->PlayBallSound();
    engine.Frame();
    EXPECT_EQ(Played("Only"), 1);
    controller->ballMovementSound.clear();
    controller->PlayBallSound();  // nothing to play, nothing breaks
    engine.Frame();
}

}  // namespace
}  // namespace pb
