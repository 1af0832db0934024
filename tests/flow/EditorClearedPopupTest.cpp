// The older editor's completion popup, laid out as an editor screen's layout adds it: a won
// trial opens it and keeps the better result; its answers restart the trial, play the next
// catalogue level on "Semi Gameplay" (the map past the last one) or open "01 Start Screen".
#include "app/ClearedPopupLayout.h"
#include "app/CommonLayout.h"
#include "engine/Screens.h"
#include "layout/GameEvent.h"
#include "play/GameController.h"
#include "play/GameplayPieces.h"
#include "board/LevelBuilder.h"
#include "progress/ClearedScriptLevelEditor.h"
#include "screens/PopupPresentation.h"
#include "tests/flow/MapFixture.h"

namespace pb::test {
namespace {

GameEvent& Restart() {
    static GameEvent event("Restart Trial");
    return event;
}

class EditorClearedPopupTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        Screens::Register("Trial", [] {
            layout::AddCamera();
            layout::AddServices();
            GameplayPieces pieces = CreateGameplayPieces();
            pieces.builder->levelNumber = RunTimeValues::currentLevel;
            Restart().eventCallbacks.clear();
            Ref<GameController> c(pieces.controller);
            Restart().RegisterListener({pieces.controller, "RestartAfterWinning", [c] { if (c) c->RestartAfterWinning(); }});
            layout::AddEditorClearedPopup(pieces.controller, pieces.levelCleared, &Restart());
        });
    }
    void Trial(int level) {
        RunTimeValues::currentLevel = level;
        Open("Trial");
        WinOnThePlayScreen(level);
    }
    ClearedScriptLevelEditor& Popup() { return *ClearedScriptLevelEditor::Instance; }
};

TEST_F(EditorClearedPopupTest, AWonTrialOpensThePopupKeepsTheBetterResultAndRevealsIt) {
    auto& levels = World::Levels();
    GameDataManagement::SaveLevelData(levels[3].checksum, 4);
    GameDataManagement::SaveLevelData(levels[5].checksum, 0);
    for (int level : {3, 5}) {
        SCOPED_TRACE(level);
        platform.audio.played.clear();
        Trial(level);
        GameObject* popup = Popup().gameObject();
        EXPECT_TRUE(popup::IsShown(popup));
        EXPECT_FLOAT_EQ(Popup().others->localScale.x, 0);
        EXPECT_EQ(GameDataManagement::LoadLevelData(levels[level].checksum), 1);  // one move
        EXPECT_TRUE(Log::Contains("Saved Level (" + std::to_string(level) + ") score: 1"));
        // Half a second after it opened the content grows in, to 0.9 for a win worth 20000...
        engine.RunSeconds(0.8);
        EXPECT_GT(Popup().others->localScale.x, 0.3f);
        EXPECT_LE(Popup().others->localScale.x, 0.9f);
        EXPECT_EQ(platform.audio.CountOf("shimmer"), 0);
        // ...then pops to its size with the shimmer.
        engine.RunSeconds(2.5);
        EXPECT_FLOAT_EQ(Popup().others->localScale.x, 1);
        EXPECT_EQ(platform.audio.CountOf("shimmer"), 1);
    }
}

TEST_F(EditorClearedPopupTest, RestartPlaysTheTrialAgain) {
    Trial(2);
    engine.RunSeconds(3);
    Tap(GameObject::Find("Retry Button"));
    engine.RunSeconds(0.3);
    EXPECT_FALSE(popup::IsShown(Popup().gameObject()));
    EXPECT_EQ(engine.CurrentScreen(), "Trial");
    EXPECT_FALSE(GameController::Instance->levelCleared);
    EXPECT_EQ(GameController::Instance->numberOfMoves, 0);
    WinOnThePlayScreen(2);
    EXPECT_TRUE(popup::IsShown(Popup().gameObject()));
}

TEST_F(EditorClearedPopupTest, NextPlaysTheFollowingLevelOnTheMapsPlayScreenAndMenuOpensTheStartScreen) {
    struct Case {
        int level;
        const char* button;
        const char* screen;
        int current;
    };
    for (Case c : {Case{2, "Next Button", "Semi Gameplay", 3}, Case{MapTest::LEVELS - 1, "Next Button", "02 Levels", MapTest::LEVELS - 1},
                   Case{2, "Menu Button", "01 Start Screen", 2}}) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.button);
        Trial(c.level);
        engine.RunSeconds(3);
        Tap(GameObject::Find(c.button));
        engine.RunSeconds(1);
        EXPECT_EQ(engine.CurrentScreen(), c.screen);
        EXPECT_EQ(RunTimeValues::currentLevel, c.current);
    }
    // The back key answers as the menu does.
    Trial(2);
    PressBack();
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "01 Start Screen");
}

}  // namespace
}  // namespace pb::test
