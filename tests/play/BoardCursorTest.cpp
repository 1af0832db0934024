// The keyboard on the real play screen: the cursor's ring moved with the arrows (over gaps),
// Shift and an arrow pushing the ball under it, Enter taking a ball for the arrows and letting
// it go, turning a turnable cell, touching a black ball; how it meets the pointer (a touched
// ball answers the arrows, as it always has); undo on Z and Backspace; no keys under a dialog.
#include <gtest/gtest.h>

#include "assets/SoundNames.h"
#include "board/DirectionalGrid.h"
#include "engine/Graphics.h"
#include "layout/LayoutElements.h"
#include "play/BlackBallDestroyer.h"
#include "play/BoardCursor.h"
#include "tests/play/PlayFixture.h"

namespace pb::test {
namespace {

class BoardCursorTest : public PlayFixture {
protected:
    BoardCursor& Cursor() const { return *screen.cursor; }
    // The cursor's cell as "row,column".
    std::string At() const {
        int cell = Cursor().Cell();
        return std::to_string(rules::BoardLayout::Row(cell)) + "," + std::to_string(rules::BoardLayout::Column(cell));
    }
    void Chord(Key key) {
        platform.input.KeyDown(Key::Shift);
        PressKey(key);
        platform.input.KeyUp(Key::Shift);
        engine.Frame();
    }
    std::optional<SpriteDraw> Ring() const { return platform.renderer.SpriteOf("Board Cursor"); }
};

TEST_F(BoardCursorTest, TheFirstKeyShowsTheRingOnAMovableBallAndTheArrowsMoveItOverGaps) {
    // A hole, the white ball, a gap, a hole; a black ball under that; a row of holes.
    Load(Board({"200 220 110 200", "110 110 110 230", "200 200 200 200"}));
    EXPECT_FALSE(Ring());
    PressKey(Key::Down);
    EXPECT_TRUE(Cursor().Shown());
    EXPECT_EQ(At(), "0,1");  // shown where it is, not moved
    ASSERT_TRUE(Ring());
    EXPECT_EQ(Ring()->sprite, "Focus-Ring");
    EXPECT_EQ(Ring()->center, ScreenOf(CentreOf(0, 1)));
    struct Step {
        Key key;
        const char* to;
    } steps[] = {
        {Key::Right, "0,3"},  // over the gap
        {Key::Right, "0,3"},  // the edge: stays
        {Key::Down, "1,3"},
        {Key::Down, "2,3"},
        {Key::Left, "2,2"},
        {Key::Up, "1,3"},  // no cell straight up: the nearest a step aside
        {Key::Up, "0,3"},
        {Key::Left, "0,1"},
    };
    for (const Step& s : steps) {
        PressKey(s.key);
        EXPECT_EQ(At(), s.to);
    }
    engine.RunSeconds(0.5);
    Vec2 there = ScreenOf(CentreOf(0, 1));  // the ring has glided there
    EXPECT_NEAR(Ring()->center.x, there.x, 0.5f);
    EXPECT_NEAR(Ring()->center.y, there.y, 0.5f);
    EXPECT_EQ(controller->numberOfMoves, 0);
    EXPECT_EQ(Rows(3, 4), (std::vector<std::string>{".W#.", "###B", "...."}));
}

TEST_F(BoardCursorTest, ShiftAndAnArrowPushTheBallUnderTheRingWhichFollowsIt) {
    Load(Board({"200 220 200 200", "200 230 200 200"}));
    PressKey(Key::Right);  // shows it on the white ball
    Chord(Key::Right);
    Rest();
    EXPECT_EQ(Rows(2, 4), (std::vector<std::string>{"..W.", ".B.."}));
    EXPECT_EQ(At(), "0,2");
    Chord(Key::Right);
    Rest();
    EXPECT_EQ(Row(0).substr(0, 4), "...W");
    EXPECT_EQ(controller->numberOfMoves, 2);
    EXPECT_EQ(controller->undoStack.size(), 2u);
    // A black ball will not move for it: it shakes and input waits, as for a touch.
    BlackBallDestroyer::destroyer(0);
    PressKey(Key::Down);
    PressKey(Key::Left);
    PressKey(Key::Left);
    ASSERT_EQ(At(), "1,1");
    Chord(Key::Up);
    EXPECT_FALSE(controller->controlEnabled);
    EXPECT_EQ(Played(sounds::BLACK_BALL_ERROR), 1);
    Rest();
    EXPECT_EQ(Row(1).substr(0, 4), ".B..");
    EXPECT_EQ(controller->numberOfMoves, 2);
}

TEST_F(BoardCursorTest, EnterTakesABallForTheArrowsAndEnterAgainLetsItGo) {
    Load(Board({"220 200 200 200"}));
    PressKey(Key::Enter);  // shows it
    EXPECT_FALSE(controller->HoldsBall());
    PressKey(Key::Enter);
    EXPECT_TRUE(controller->HoldsBall());
    EXPECT_EQ(Ring()->color, Cursor().holdingColor);
    PressKey(Key::Right);
    Rest();
    PressKey(Key::Right);
    Rest();
    EXPECT_EQ(Row(0).substr(0, 4), "..W.");
    EXPECT_EQ(At(), "0,2");
    EXPECT_EQ(controller->numberOfMoves, 2);
    PressKey(Key::Enter);
    EXPECT_FALSE(controller->HoldsBall());
    EXPECT_EQ(Ring()->color, Cursor().roamingColor);
    PressKey(Key::Left);  // now the ring moves and the ball stays
    Rest();
    EXPECT_EQ(At(), "0,1");
    EXPECT_EQ(Row(0).substr(0, 4), "..W.");
    EXPECT_EQ(controller->numberOfMoves, 2);
}

TEST_F(BoardCursorTest, EnterTurnsATurnableCellAndTouchesABlackBall) {
    Load(Board({"220 500 230"}));
    auto* dial = dynamic_cast<DirectionalGrid*>(CellAt(0, 1));
    ASSERT_TRUE(dial);
    Direction before = dial->direction;
    PressKey(Key::Right);
    PressKey(Key::Right);
    ASSERT_EQ(At(), "0,1");
    PressKey(Key::Enter);
    Rest();
    EXPECT_NE(dial->direction, before);
    BlackBallDestroyer::destroyer(0);
    PressKey(Key::Right);
    PressKey(Key::Enter);
    EXPECT_FALSE(controller->controlEnabled);
    EXPECT_EQ(Played(sounds::BLACK_BALL_ERROR), 1);
    EXPECT_FALSE(controller->HoldsBall());
}

// The pointer and the keys share the ball: a touched ball answers the arrows, and the ring,
// hidden while the pointer is used, comes back on it.
TEST_F(BoardCursorTest, APointerTouchHidesTheRingAndTheTouchedBallAnswersTheArrows) {
    Load(Board({"220 200 220 200"}));
    PressKey(Key::Right);
    EXPECT_EQ(At(), "0,0");
    Press(CentreOf(0, 2));
    Release();
    Rest();
    EXPECT_FALSE(Cursor().Shown());
    EXPECT_FALSE(Ring());
    PressKey(Key::Right);
    Rest();
    EXPECT_EQ(Row(0).substr(0, 4), "W..W");
    EXPECT_TRUE(Cursor().Shown());
    EXPECT_EQ(At(), "0,3");
    EXPECT_EQ(Ring()->color, Cursor().holdingColor);
}

TEST_F(BoardCursorTest, ZAndBackspaceUndoAndAWonLevelTakesNoKey) {
    Load(Board({"220 200 200 300"}));
    PressKey(Key::Right);
    Chord(Key::Right);
    Rest();
    Chord(Key::Right);
    Rest();
    PressKey(Key::Z);
    Rest();
    EXPECT_EQ(Row(0).substr(0, 4), ".W..");
    PressKey(Key::Backspace);
    Rest();
    EXPECT_EQ(Row(0).substr(0, 4), "W...");
    EXPECT_EQ(controller->numberOfMoves, 4);  // two moves and two undos

    for (int i = 0; i < 3; ++i) {
        Chord(Key::Right);
        Rest();
    }
    ASSERT_TRUE(controller->levelCleared);
    EXPECT_FALSE(Ring());  // the level-clear dialog comes over the board
    for (Key key : {Key::Z, Key::Backspace, Key::Space, Key::Left, Key::Enter}) {
        PressKey(key);
        Rest();
    }
    Chord(Key::Left);
    Rest();
    EXPECT_EQ(Row(0).substr(0, 4), "...W");
    EXPECT_TRUE(controller->gameIsComlete);
    EXPECT_EQ(controller->numberOfMoves, 7);
}

}  // namespace
}  // namespace pb::test
