// Undo on the real play screen: the space bar takes back a whole move (pushed balls, the twin,
// directional carries), counts as a move outside the editor, spends one undo from the stock,
// and is refused with nothing to undo or nothing left to spend.
#include <gtest/gtest.h>

#include "engine/Graphics.h"
#include "platform/Log.h"
#include "play/BlackBallDestroyer.h"
#include "play/UndoManager.h"
#include "tests/play/PlayFixture.h"

namespace pb::test {
namespace {

class UndoTest : public PlayFixture {
protected:
    void Undo() {
        PressKey(Key::Space);
        Rest();
    }
};

TEST_F(UndoTest, OneUndoRestoresEveryBallOfTheMove) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        int row, col;
        Direction direction;
        std::vector<std::string> moved;  // the board after the move
    } cases[] = {
        // Three balls pushed, the front one onto a directional cell that carries it on.
        {"push of three and a carry", {"220 220 230 400 200"}, 0, 0, Direction::Right, {".WW.B"}},
        {"red and its twin", {"240 200 200", "200 200 240"}, 0, 0, Direction::Right, {".R.", ".R."}},
        // The ball below waits on an upward directional cell until the white ball makes room.
        {"a push across the vacated cell", {"220 200", "421"}, 0, 0, Direction::Right, {"WW", ".#"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Board(c.board));
        int width = int(c.moved[0].size());
        auto start = Rows(int(c.moved.size()), width);
        Swipe(c.row, c.col, c.direction);
        EXPECT_EQ(Rows(int(c.moved.size()), width), c.moved);
        Undo();
        EXPECT_EQ(Rows(int(c.moved.size()), width), start);
        EXPECT_TRUE(controller->undoing);
        for (int r = 0; r < int(c.moved.size()); ++r)
            for (int col = 0; col < width; ++col)
                if (BallScript* ball = BallAt(r, col)) {
                    EXPECT_EQ(ball->GetGrid(), CellAt(r, col));
                    EXPECT_NEAR(ball->gameObject()->Position().x, CentreOf(r, col).x, 1e-3);
                }
    }
}

TEST_F(UndoTest, AnUndoCountsAsAMoveInPlayAndTakesOneBackInTheEditor) {
    struct Case {
        const char* screen;
        int moves;
    } cases[] = {{"02 Gameplay", 2}, {"07 Level Editor New", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Load(Board({"220 200"}), 0, c.screen);
        Swipe(0, 0, Direction::Right);
        Undo();
        EXPECT_EQ(controller->numberOfMoves, c.moves);
        EXPECT_EQ(screen.movesCounter->Value, c.moves);
        EXPECT_EQ(Row(0).substr(0, 2), "W.");
    }
}

TEST_F(UndoTest, UndosWalkBackThroughTheMovesAndFailWhenNoneIsLeft) {
    Load(Board({"220 200 200"}));
    Swipe(0, 0, Direction::Right);
    Swipe(0, 1, Direction::Right);
    EXPECT_EQ(Row(0).substr(0, 3), "..W");
    Undo();
    EXPECT_EQ(Row(0).substr(0, 3), ".W.");
    Undo();
    EXPECT_EQ(Row(0).substr(0, 3), "W..");
    EXPECT_FALSE(controller->UndoLastMove());
    controller->UndoLastMoveVoid();
    EXPECT_TRUE(Log::Contains("Undo failed. Probably the player did not move yet."));
    EXPECT_EQ(controller->numberOfMoves, 4);
    EXPECT_EQ(Row(0).substr(0, 3), "W..");
}

TEST_F(UndoTest, TheNextMoveClearsTheUndoFlagAndDirectionalCellsPushAgain) {
    Load(Board({"220 220 400 200"}));
    Swipe(0, 1, Direction::Right);
    EXPECT_EQ(Row(0).substr(0, 4), "W..W");  // carried on across the directional cell
    Undo();
    EXPECT_EQ(Row(0).substr(0, 4), "WW..");
    Swipe(0, 0, Direction::Right);
    EXPECT_FALSE(controller->undoing);
    EXPECT_EQ(Row(0).substr(0, 4), ".W.W");
}

TEST_F(UndoTest, EachUndoSpendsOneFromTheStockAndNoneLeftRefusesIt) {
    GameDataManagement::SaveUndo(1);
    Load(Board({"220 200 200"}));
    ASSERT_EQ(screen.undo->undoCounter, 1);
    Swipe(0, 0, Direction::Right);
    Undo();
    EXPECT_EQ(Row(0).substr(0, 3), "W..");
    EXPECT_EQ(screen.undo->undoCounter, 0);
    EXPECT_EQ(GameDataManagement::LoadUndo(), 0);
    EXPECT_EQ(screen.undo->undoCountText->text, "+");

    Swipe(0, 0, Direction::Right);
    EXPECT_FALSE(controller->UndoLastMove());
    EXPECT_TRUE(Log::Contains("No undo left."));
    EXPECT_EQ(Row(0).substr(0, 3), ".W.");
    EXPECT_EQ(controller->numberOfMoves, 3);
    EXPECT_EQ(controller->undoStack.size(), 1u);  // still there for when undos are bought

    screen.undo->GetFullSetOfUndos();
    Undo();
    EXPECT_EQ(Row(0).substr(0, 3), "W..");
    EXPECT_EQ(screen.undo->undoCounter, 9);
}

TEST_F(UndoTest, TheEditorsTrialUndoesForFree) {
    GameDataManagement::SaveUndo(0);
    Load(Board({"220 200"}), 0, "07 Level Editor New");
    Swipe(0, 0, Direction::Right);
    Undo();
    EXPECT_EQ(Row(0).substr(0, 2), "W.");
    EXPECT_EQ(GameDataManagement::LoadUndo(), 0);
}

TEST_F(UndoTest, ABallDestroyedSinceTheSnapshotDoesNotComeBack) {
    Load(Board({"220 230 200 200"}));
    Swipe(0, 0, Direction::Right);  // white pushes black along
    EXPECT_EQ(Row(0).substr(0, 4), ".WB.");
    BlackBallDestroyer::destroyer(2);
    screen.destroyer->ToggleMode();
    Press(CentreOf(0, 2));
    Release();
    Rest();
    Undo();
    EXPECT_EQ(Row(0).substr(0, 4), "W...");
}

TEST_F(UndoTest, TheSpaceBarUndoesWhileAMoveIsStillSettling) {
    Load(Board({"220 400 200 200"}));
    Press(CentreOf(0, 0));
    MoveBy({80, 0});
    Release();
    PressKey(Key::Space);  // the ball has just reached the directional cell
    Rest();
    EXPECT_EQ(Row(0).substr(0, 4), "W...");
}

// Once won, the board stays won under the level-clear dialog: no key and no call takes the
// winning move back. A paused level (a dialog over it) takes no undo from the keys either.
TEST_F(UndoTest, AWonOrPausedLevelTakesNoUndo) {
    Load(Board({"220 300", "220 200"}));
    Swipe(0, 0, Direction::Right);
    ASSERT_TRUE(controller->levelCleared);
    for (Key key : {Key::Space, Key::Z, Key::Backspace}) {
        PressKey(key);
        Rest();
    }
    EXPECT_FALSE(controller->UndoLastMove());
    EXPECT_EQ(Row(0).substr(0, 2), ".W");
    EXPECT_TRUE(screen.builder->BoardRules().IsWon(screen.builder->state));
    EXPECT_TRUE(controller->gameIsComlete);
    EXPECT_EQ(controller->numberOfMoves, 1);
    EXPECT_EQ(controller->undoStack.size(), 1u);

    Load(Board({"220 200 300"}));
    Swipe(0, 0, Direction::Right);
    controller->PauseGame();
    PressKey(Key::Space);
    Rest();
    EXPECT_EQ(Row(0).substr(0, 3), ".W.");
    controller->ResumeGame();
    PressKey(Key::Space);
    Rest();
    EXPECT_EQ(Row(0).substr(0, 3), "W..");
}

// The rules ran the whole move at once, twin and all; an undo while the board is still showing
// it drops the rest of the show, so the twin does not move afterwards and no win is checked.
TEST_F(UndoTest, AnUndoWhileAMoveIsShownDropsTheRestOfItTwinIncluded) {
    Load(Board({"240 400 200 200", "200 200 340"}));
    Press(CentreOf(0, 0));
    MoveBy({80, 0});
    Release();
    PressKey(Key::Space);  // the red ball waits on the directional cell; its twin has not moved
    Rest();
    EXPECT_EQ(Rows(2, 4), (std::vector<std::string>{"R...", "..R#"}));
    EXPECT_EQ(controller->numberOfMoves, 2);
    EXPECT_FALSE(controller->levelCleared);
    engine.RunSeconds(1);
    EXPECT_EQ(Rows(2, 4), (std::vector<std::string>{"R...", "..R#"}));
    for (int column = 0; column < 3; column += 2) {
        BallScript* red = BallAt(column == 0 ? 0 : 1, column);
        ASSERT_NE(red, nullptr);
        EXPECT_NEAR(red->gameObject()->Position().x, red->GetGrid()->gameObject()->Position().x, 1e-3);
    }
}

}  // namespace
}  // namespace pb::test
