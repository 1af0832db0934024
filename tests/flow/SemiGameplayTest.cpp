// "Semi Gameplay", the map's play screen, as the program builds it: the board lower than on
// "02 Gameplay", the completion popup's count-up and gold balls by the final score, its answers
// (the next level, the challenge replay, the map), and a new player's whole way through the map.
#include <cmath>

#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/Graphics.h"
#include "play/GameController.h"
#include "progress/ClearedScript.h"
#include "screens/PopupPresentation.h"
#include "tests/flow/MapFixture.h"

namespace pb::test {

void MapTest::WinOnThePlayScreen(int level) {
    Grid* cell = LevelBuilder::Instance->levelGrids[level % 8][4].get();
    ASSERT_TRUE(cell);
    PushRight(Camera::main()->WorldToScreen(cell->gameObject()->Position()));
    ASSERT_TRUE(engine.RunUntil([] { return GameController::Instance->levelCleared; }, 120));
}

namespace {

class SemiGameplayTest : public MapTest {
protected:
    void Play(int level) {
        RunTimeValues::currentLevel = level;
        Open("Semi Gameplay");
        ASSERT_EQ(engine.CurrentScreen(), "Semi Gameplay");
    }
    ClearedScript& Cleared() { return *ClearedScript::Instance; }
    GameObject* Popup() { return Cleared().gameObject(); }
    std::string Score() { return Cleared().scoreText->text; }
    float CellY(int level) { return LevelBuilder::Instance->levelGrids[level % 8][4]->gameObject()->Position().y; }
    // Opens the popup for a win worth `score`, as the screen's win does.
    void Complete(int score) {
        GameController::Instance->finalScore = score;
        Cleared().ClassicLevelComplete(score);
    }
};

TEST_F(SemiGameplayTest, TheBoardIsDrawn100UnitsLowerThanOnGameplay) {
    RunTimeValues::currentLevel = 3;
    Open("02 Gameplay");
    float gameplay = CellY(3);
    Play(3);
    EXPECT_FLOAT_EQ(CellY(3), gameplay - 100);
    EXPECT_EQ(platform.renderer.TextOf("Level Title")->text, World::Levels()[3].title);
}

TEST_F(SemiGameplayTest, AWinOpensThePopupCountsTheScoreUpAndKeepsTheBetterResult) {
    auto& level = World::Levels()[2];
    GameDataManagement::SaveLevelData(level.checksum, 5);
    Play(2);
    EXPECT_FALSE(popup::IsShown(Popup()));
    WinOnThePlayScreen(2);
    EXPECT_TRUE(popup::IsShown(Popup()));
    EXPECT_EQ(ScreenManager::popups.size(), 2u);  // pushed when it opens and again as it reveals
    EXPECT_EQ(GameDataManagement::LoadLevelData(level.checksum), 1);
    EXPECT_TRUE(Log::Contains("Saved Level (2) score: 20000"));
    // The count waits a second, then runs for two.
    EXPECT_EQ(Score(), "0");
    engine.RunSeconds(0.6);
    EXPECT_EQ(Score(), "0");
    engine.RunSeconds(1);
    int midway = std::stoi(Score());
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 20000);
    engine.RunSeconds(1.6);
    EXPECT_EQ(Score(), "20000");
    // Won within the best count: no challenge to try, the popup says so instead.
    EXPECT_FLOAT_EQ(GameObject::Find("Challenge Button")->localScale.x, 0);
    EXPECT_TRUE(GameObject::Find("Par Reached"));
}

TEST_F(SemiGameplayTest, GoldBallsFollowTheFinalScore) {
    struct Case {
        int score;
        int balls;
        bool shrinks;
    };
    for (Case c : {Case{9999, 1, false}, Case{10000, 2, false}, Case{14999, 2, false}, Case{15000, 3, false},
                   Case{20000, 3, true}}) {
        SCOPED_TRACE(c.score);
        Play(0);
        platform.audio.played.clear();
        Complete(c.score);
        GameObject* balls[] = {Cleared().goldBall1, Cleared().goldBall2, Cleared().goldBall3};
        for (GameObject* ball : balls) EXPECT_FLOAT_EQ(ball->localScale.x, 0);
        EXPECT_FLOAT_EQ(Cleared().others->localScale.x, 0);
        // The rest of the popup settles first, a little smaller for a win of 20000 or more.
        engine.RunSeconds(1.02);
        EXPECT_NEAR(Cleared().others->localScale.x, c.shrinks ? 0.9f : 1.f, 1e-3);
        engine.RunSeconds(4);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(balls[i]->localScale.x, i < c.balls ? 1 : 0) << "ball " << i + 1;
        const char* pops[] = {"gold-ball-1", "gold-ball-2", "gold-ball-3"};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(platform.audio.CountOf(pops[i]), i < c.balls ? 1 : 0) << pops[i];
        // The shimmer and the last pop come only after the third ball.
        EXPECT_EQ(platform.audio.CountOf("shimmer"), c.balls == 3 ? 1 : 0);
        EXPECT_NEAR(Cleared().others->localScale.x, c.shrinks && c.balls < 3 ? 0.9f : 1.f, 1e-3);
    }
}

TEST_F(SemiGameplayTest, NextPlaysTheFollowingLevelOnGameplayUntilTheLastOne) {
    Play(4);
    RunTimeValues::tryChallengeMode = true;
    WinOnThePlayScreen(4);
    engine.RunSeconds(4);  // the answers have popped in
    Tap(GameObject::Find("Next Button"));
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");
    EXPECT_EQ(RunTimeValues::currentLevel, 5);
    EXPECT_FALSE(RunTimeValues::tryChallengeMode);
    // The screen shows level 6 and its best count.
    EXPECT_EQ(SharedLevelIndex::Game().Value, 5);
    EXPECT_EQ(GameController::Instance->levelInfo->checksum, World::Levels()[5].checksum);

    Play(MapTest::LEVELS - 1);
    WinOnThePlayScreen(MapTest::LEVELS - 1);
    Cleared().NextLevel();
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "02 Levels");
    EXPECT_EQ(RunTimeValues::currentLevel, MapTest::LEVELS - 1);
}

TEST_F(SemiGameplayTest, AboveTheBestCountTheChallengeReplaysTheLevel) {
    World::Levels()[1].moves = 0;  // any win is above it
    Play(1);
    WinOnThePlayScreen(1);
    engine.RunSeconds(0.2);
    GameObject* challenge = GameObject::Find("Challenge Button");
    EXPECT_FLOAT_EQ(challenge->localScale.x, 1);
    EXPECT_FALSE(GameObject::Find("Par Reached"));
    engine.RunSeconds(4);
    Tap(challenge);
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");
    EXPECT_EQ(RunTimeValues::currentLevel, 1);
    EXPECT_TRUE(RunTimeValues::tryChallengeMode);
    EXPECT_TRUE(GameDataManagement::ChallengeMode());
}

TEST_F(SemiGameplayTest, TheMapAnswerAndTheBackKeyReturnToTheMap) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        Play(6);
        RunTimeValues::tryChallengeMode = true;
        WinOnThePlayScreen(6);
        engine.RunSeconds(4);
        if (byKey)
            PressBack();
        else
            Tap(GameObject::Find("Map Button"));
        engine.RunSeconds(1);
        EXPECT_EQ(engine.CurrentScreen(), "02 Levels");
        EXPECT_FALSE(RunTimeValues::tryChallengeMode);
        // The level just won pops its stars there.
        EXPECT_TRUE(Box(6).Celebrates());
    }
}

// As a new player: from "Levels" to the map, a drag to the second page, a level there won on
// "Semi Gameplay", its stars popping on the map, and on with the next; and in by the ball.
TEST_F(SemiGameplayTest, ANewPlayerPlaysThroughTheMap) {
    Open("Levels");
    Tap(GameObject::Find("Map Button"));
    engine.RunSeconds(1);
    ASSERT_EQ(engine.CurrentScreen(), "02 Levels");
    Drag({0, 300}, -200);
    engine.RunSeconds(0.5);
    ASSERT_EQ(Map().CurrentPage(), 1);
    Vec2 box = Box(27).gameObject()->Position().xy();
    EXPECT_NEAR(box.x, 0, 1);  // the second page is in view
    TapWorld(box);
    engine.RunSeconds(1);
    ASSERT_EQ(engine.CurrentScreen(), "Semi Gameplay");
    EXPECT_EQ(RunTimeValues::currentLevel, 27);

    WinOnThePlayScreen(27);
    engine.RunSeconds(4);
    Tap(GameObject::Find("Map Button"));
    engine.RunSeconds(0.3);
    ASSERT_EQ(engine.CurrentScreen(), "02 Levels");
    EXPECT_TRUE(Box(27).Celebrates());
    EXPECT_FLOAT_EQ(Box(27).star1->localScale.x, 0);
    engine.RunSeconds(1.5);
    EXPECT_FLOAT_EQ(Box(27).star1->localScale.x, 1);
    EXPECT_TRUE(Box(27).star1->ActiveInHierarchy());
    EXPECT_EQ(Map().CurrentPage(), 1);  // it opened on the page of the win

    TapWorld(Box(28).gameObject()->Position().xy());
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "Semi Gameplay");
    EXPECT_EQ(RunTimeValues::currentLevel, 28);
    EXPECT_EQ(GameController::Instance->levelInfo->checksum, World::Levels()[28].checksum);
}

}  // namespace
}  // namespace pb::test
