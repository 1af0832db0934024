// The real screens on the keyboard alone: on "Levels" the arrows step the level and Enter plays
// it, Tab reaches the buttons; on "02 Gameplay" a level is won with the cursor, R and Escape ask
// (to start again, to leave) and Tab and Enter answer, and the level-clear dialog's buttons
// are reached with Tab while the board's keys are not live under it.
#include "tests/flow/FlowFixture.h"

#include "engine/KeyboardFocus.h"
#include "play/BoardCursor.h"
#include "play/GameController.h"
#include "screens/ModalPanel.h"

namespace pb::test {
namespace {

class KeyboardFlowTest : public FlowTest {
protected:
    void Press(Key key, bool shift = false) {
        if (shift) platform.input.KeyDown(Key::Shift);
        platform.input.KeyDown(key);
        engine.Frame();
        platform.input.KeyUp(key);
        if (shift) platform.input.KeyUp(Key::Shift);
        engine.Frame();
    }
    std::string Focused() const {
        Button* b = KeyboardFocus::Focused();
        return b ? b->gameObject()->name : "";
    }
    // Tabs round until the named button has the focus; false when a whole round misses it.
    bool TabTo(const std::string& name) {
        for (int i = 0; i < 40; ++i) {
            Press(Key::Tab);
            if (Focused() == name) return true;
        }
        return false;
    }
    ModalPanel& Panel() { return *ModalPanel::Instance(); }
    GameController& Controller() { return *GameController::Instance; }
    // The made-up level n is won by one push right of the ball in its fifth cell; the cursor
    // starts on that ball, the only one.
    void WinWithTheKeys() {
        Press(Key::Right);  // shows the cursor
        Press(Key::Right, true);
        engine.RunSeconds(1.5);
    }
};

TEST_F(KeyboardFlowTest, OnLevelsTheArrowsStepTheLevelAndEnterPlaysIt) {
    Open("Levels", 1.5);
    Press(Key::Right);
    Press(Key::Right);
    Press(Key::Left);
    engine.RunSeconds(0.5);
    EXPECT_EQ(SharedLevelIndex::Game().Value, 1);
    Press(Key::Enter);
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");
    EXPECT_EQ(RunTimeValues::currentLevel, 1);
}

TEST_F(KeyboardFlowTest, OnLevelsTabReachesTheButtonsAndATileAndEnterPressesThem) {
    Open("Levels", 1.5);
    Press(Key::Tab);
    ASSERT_TRUE(KeyboardFocus::Focused());
    // The top row first: a button of the header.
    EXPECT_GT(KeyboardFocus::Focused()->GetComponent<UIElement>()->CanvasRect().Center().y, 300) << Focused();
    ASSERT_TRUE(TabTo("Tile 3"));
    ASSERT_TRUE(platform.renderer.SpriteOf("Keyboard Focus"));
    Press(Key::Enter);
    engine.RunSeconds(1);
    EXPECT_EQ(SharedLevelIndex::Game().Value, 2);
    // Backwards from nothing: the map button, the last of all, and then play beside it.
    KeyboardFocus::Clear();
    Press(Key::Tab, true);
    EXPECT_EQ(Focused(), "Map Button");
    Press(Key::Tab, true);
    EXPECT_EQ(Focused(), "Play Button");
    Press(Key::Enter);
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");
    EXPECT_EQ(RunTimeValues::currentLevel, 2);
}

TEST_F(KeyboardFlowTest, OnTheBoardRRestartsAndEscapeAsksWithTabAndEnterToAnswer) {
    Open("Levels", 1.5);
    Press(Key::Enter);
    engine.RunSeconds(1);
    ASSERT_EQ(engine.CurrentScreen(), "02 Gameplay");
    Press(Key::Right);
    Press(Key::Left, true);  // away from the goal: a move, no win
    engine.RunSeconds(1);
    ASSERT_EQ(Controller().numberOfMoves, 1);
    // R asks, as the retry button does; Tab and Enter answer.
    Press(Key::R);
    engine.RunSeconds(0.6);
    EXPECT_EQ(Controller().numberOfMoves, 1);
    ASSERT_TRUE(TabTo("Restart Button"));
    Press(Key::Enter);
    engine.RunSeconds(0.6);
    EXPECT_EQ(Controller().numberOfMoves, 0);
    EXPECT_TRUE(Controller().undoStack.empty());

    Press(Key::Left, true);
    engine.RunSeconds(1);
    ASSERT_EQ(Controller().numberOfMoves, 1);
    // A popup its own button closed stays on the popup stack, so the first back press goes to
    // the restart question again; the second asks about leaving.
    Press(Key::Back);
    Press(Key::Back);
    ASSERT_TRUE(Panel().shown());
    // The question's shade covers the board: the board's keys are not live under it, neither
    // a push that would win nor an undo.
    Press(Key::Right, true);
    Press(Key::Enter);
    Press(Key::Space);
    engine.RunSeconds(1);
    EXPECT_EQ(Controller().numberOfMoves, 1);
    EXPECT_EQ(Controller().undoStack.size(), 1u);
    EXPECT_FALSE(Controller().levelCleared);
    EXPECT_FALSE(platform.renderer.SpriteOf("Board Cursor"));
    ASSERT_TRUE(TabTo(Panel().button2->gameObject()->name));  // "Cancel"
    Press(Key::Enter);
    EXPECT_FALSE(Panel().shown());
    EXPECT_TRUE(platform.renderer.SpriteOf("Board Cursor"));
    Press(Key::Back);
    ASSERT_TRUE(TabTo(Panel().button1->gameObject()->name));  // "Yes"
    Press(Key::Enter);
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "Levels");
}

TEST_F(KeyboardFlowTest, AWinWithTheCursorOpensTheDialogWhoseButtonsTabReaches) {
    Open("Levels", 1.5);
    Press(Key::Enter);
    engine.RunSeconds(1);
    WinWithTheKeys();
    ASSERT_TRUE(Controller().levelCleared);
    ASSERT_TRUE(Panel().shown());
    EXPECT_EQ(GameDataManagement::LoadLevelData(World::Levels()[0].checksum), 1);
    // The undo button is under the dialog: its keys do nothing there.
    Press(Key::Z);
    Press(Key::R);
    EXPECT_TRUE(Controller().levelCleared);
    EXPECT_EQ(Controller().numberOfMoves, 1);
    ASSERT_TRUE(TabTo(Panel().button2->gameObject()->name));  // retry
    Press(Key::Enter);
    engine.RunSeconds(0.5);
    EXPECT_FALSE(Panel().shown());
    EXPECT_FALSE(Controller().levelCleared);
    EXPECT_EQ(Controller().numberOfMoves, 0);
}

}  // namespace
}  // namespace pb::test
