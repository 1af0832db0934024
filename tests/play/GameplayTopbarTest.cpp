// The top bar: the level it describes, the editor's moves container, the retry and back
// buttons sliding out of view and back, and the time pulse.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "level/LevelInfo.h"
#include "level/RunTimeValues.h"
#include "level/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "play/GameplayTopbar.h"

namespace pb {
namespace {

class GameplayTopbarTest : public ::testing::Test {
protected:
    GameplayTopbarTest() : store(InstallPreferenceStore(*platform.files)) {}
    // The current level is static and would otherwise carry over into the next test.
    ~GameplayTopbarTest() override { RunTimeValues::Reset(); }

    // The parts are attached after AddComponent, so the bar can use them no earlier than the frame
    // run at the end. The current level and the screen must therefore be set before this is
    // called.
    GameplayTopbar* MakeBar() {
        GameObject* bar = GameObject::Create("Top Bar");
        auto* topbar = bar->AddComponent<GameplayTopbar>();
        topbar->timeContainer = GameObject::Create("Time", bar);
        GameObject::Create("Icon - Time", topbar->timeContainer);
        topbar->movesContainer = GameObject::Create("Moves", bar);
        // Starts hidden, so finding it active later means that the bar itself switched it on.
        topbar->movesContainer->SetActive(false);
        topbar->retry = GameObject::Create("Retry", bar);
        topbar->back = GameObject::Create("Back", bar);
        topbar->retry->localPosition = {-200, 400, 0};
        topbar->back->localPosition = {200, 400, 0};
        engine.Frame();
        return topbar;
    }

    // Members are built in the order they are declared, and the store is made from the platform's
    // files, so the platform has to come first.
    HeadlessPlatform platform;
    std::unique_ptr<SqlitePreferenceStore> store;
    Engine engine;
};

TEST_F(GameplayTopbarTest, DescribesTheCurrentCatalogueLevelOrTheFirstBeforeAnyChoice) {
    // Two levels are needed for index 1 to exist and to differ from the fallback, index 0.
    ASSERT_GE(World::Levels().size(), 2u);
    RunTimeValues::currentLevel = 1;
    EXPECT_EQ(MakeBar()->levelInfo.checksum, World::Levels()[1].checksum);
    RunTimeValues::currentLevel = -1;
    auto* bar = MakeBar();
    EXPECT_EQ(bar->levelInfo.checksum, World::Levels()[0].checksum);
    EXPECT_EQ(GameplayTopbar::Instance, bar);
    EXPECT_FALSE(bar->movesContainer->ActiveSelf());
}

TEST_F(GameplayTopbarTest, TheEditorShowsTheMovesContainer) {
    Screens::Register("07 Level Editor", [] {});
    // The screen has to be current before the bar is made, as that is what decides whether the
    // moves show.
    engine.LoadScreenNow("07 Level Editor");
    EXPECT_TRUE(MakeBar()->movesContainer->ActiveSelf());
}

TEST_F(GameplayTopbarTest, RetryAndBackJumpUpAtOnceAndSlideBackDown) {
    auto* bar = MakeBar();
    bar->ShowRetryAndBack();  // already shown: nothing moves
    engine.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(bar->retry->localPosition.y, 400);

    bar->HideRetryAndBack();
    EXPECT_TRUE(bar->isHidden);
    // Read without running a frame: the jump of 200, from 400 to 600, is immediate. A second hide
    // that was not ignored would end at 800.
    EXPECT_FLOAT_EQ(bar->retry->localPosition.y, 600);
    EXPECT_FLOAT_EQ(bar->back->localPosition.y, 600);
    bar->HideRetryAndBack();  // already hidden: stays where it is
    EXPECT_FLOAT_EQ(bar->retry->localPosition.y, 600);

    bar->ShowRetryAndBack();
    EXPECT_FALSE(bar->isHidden);
    engine.Frame();
    // After one frame the button is still on its way, which tells the slide down from the jump up.
    EXPECT_GT(bar->back->localPosition.y, 400);
    engine.RunSeconds(0.5);
    EXPECT_NEAR(bar->retry->localPosition.y, 400, 1e-3);
    EXPECT_NEAR(bar->back->localPosition.y, 400, 1e-3);
    EXPECT_FLOAT_EQ(bar->back->localPosition.x, 200);
}

TEST_F(GameplayTopbarTest, TimePulsesFromOneTwoToOneOneOfItsSizeWithoutGrowingEachTime) {
    auto* bar = MakeBar();
    GameObject* icon = bar->timeContainer->FindChild("Icon - Time");
    // Both sizes are fixed values. If a pulse multiplied the current size, the second would start
    // at 1.1 * 1.2 = 1.32 instead of 1.2.
    for (int pulse = 0; pulse < 3; ++pulse) {
        bar->PulseTime();
        EXPECT_FLOAT_EQ(icon->localScale.x, 1.2f);
        engine.RunSeconds(0.6);
        EXPECT_NEAR(icon->localScale.x, 1.1f, 1e-4);
    }
}

}  // namespace
}  // namespace pb
