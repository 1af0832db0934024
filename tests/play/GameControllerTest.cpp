// The controller on the real play screen, driven by the pointer: the 48-unit threshold, the
// dominant axis, returning balls, twins, the win check and the score.
#include <gtest/gtest.h>

#include "assets/SoundNames.h"
#include "board/RedBallScript.h"
#include "engine/Tween.h"
#include "level/RunTimeValues.h"
#include "platform/Log.h"
#include "play/BlackBallDestroyer.h"
#include "tests/play/PlayFixture.h"

namespace pb::test {
namespace {

// A single white ball in the middle of a three by three board, free to go in all four directions.
class DragTest : public PlayFixture {
protected:
    void SetUp() override { Load(Board({"200 200 200", "200 220 200", "200 200 200"})); }
    Vec3 BallPicture() const { return ball->gameObject()->Position(); }
    // Null until a test fetches it with BallAt. BallPicture reads through it, so it must be set
    // first, and fetched again after another Load because that builds the board anew.
    BallScript* ball = nullptr;
};

TEST_F(DragTest, FortySevenUnitsFollowTheFingerAlongTheAxisAndFortyEightPush) {
    struct Case {
        const char* name;
        Vec2 drag;
        // Equal to the drag here, since each drag lies along one axis. Positive y is up, towards
        // row 0.
        Vec3 followed;  // the picture's offset from the cell at 47 units
        std::vector<std::string> after;
    } cases[] = {
        {"up", {0, 47}, {0, 47, 0}, {".W.", "...", "..."}},
        {"down", {0, -47}, {0, -47, 0}, {"...", "...", ".W."}},
        {"right", {47, 0}, {47, 0, 0}, {"...", "..W", "..."}},
        {"left", {-47, 0}, {-47, 0, 0}, {"...", "W..", "..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Board({"200 200 200", "200 220 200", "200 200 200"}));
        ball = BallAt(1, 1);
        Vec3 cell = CentreOf(1, 1);
        Press(cell);
        MoveBy(c.drag);
        EXPECT_NEAR(BallPicture().x, cell.x + c.followed.x, 1e-3);
        EXPECT_NEAR(BallPicture().y, cell.y + c.followed.y, 1e-3);
        // At 47 units the picture has moved but the board has not: no move is counted and the ball
        // still belongs to its old cell.
        EXPECT_EQ(controller->numberOfMoves, 0);
        EXPECT_EQ(BallAt(1, 1), ball);
        // Dividing by 47 turns the drag into one unit in the same direction, so the finger has now
        // travelled exactly 48.
        MoveBy(c.drag * (1.0f / 47));  // the 48th unit
        // Counted while the finger is still down, so the push comes from reaching the threshold
        // and not from letting go.
        EXPECT_EQ(controller->numberOfMoves, 1);
        EXPECT_EQ(screen.movesCounter->Value, 1);
        Release();
        Rest();
        EXPECT_EQ(Rows(3, 3), c.after);
    }
}

TEST_F(DragTest, AFollowingBallStaysOnItsColumnOrRow) {
    ball = BallAt(1, 1);
    Vec3 cell = CentreOf(1, 1);
    Press(cell);
    MoveBy({10, 30});  // mostly up: the sideways travel is ignored
    EXPECT_NEAR(BallPicture().x, cell.x, 1e-3);
    EXPECT_NEAR(BallPicture().y, cell.y + 30, 1e-3);
    // The total travel since the press is now (10 + 30, 30 - 30) = (40, 0). The axis is chosen
    // from that total and not from the last step, so the picture drops back to its row and stands
    // 40 to the right.
    MoveBy({30, -30});  // now mostly right
    EXPECT_NEAR(BallPicture().x, cell.x + 40, 1e-3);
    EXPECT_NEAR(BallPicture().y, cell.y, 1e-3);
}

// When neither axis is longer the horizontal one wins, whatever the signs. The pair 48 and -48 is
// a tie that sits exactly on the threshold.
TEST_F(DragTest, EqualTravelOnBothAxesPushesHorizontally) {
    struct Case {
        Vec2 drag;
        std::vector<std::string> after;
    } cases[] = {{{50, 50}, {"...", "..W", "..."}}, {{-50, -50}, {"...", "W..", "..."}}, {{48, -48}, {"...", "..W", "..."}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.drag.x << "," << c.drag.y);
        Load(Board({"200 200 200", "200 220 200", "200 200 200"}));
        Press(CentreOf(1, 1));
        MoveBy(c.drag);
        Release();
        Rest();
        EXPECT_EQ(Rows(3, 3), c.after);
        EXPECT_EQ(controller->numberOfMoves, 1);
    }
}

TEST_F(DragTest, ReleasedBeforeTheThresholdTheBallGoesBackAndNothingCounts) {
    ball = BallAt(1, 1);
    Press(CentreOf(1, 1));
    MoveBy({30, 0});
    // The growth is animated, so it needs a moment before the full 1.1 can be read.
    engine.RunSeconds(0.25);
    EXPECT_NEAR(ball->gameObject()->localScale.x, 1.1f, 1e-3);  // a picked ball grows
    Release();
    engine.RunSeconds(0.3);
    EXPECT_NEAR(BallPicture().x, CentreOf(1, 1).x, 1e-3);
    EXPECT_NEAR(ball->gameObject()->localScale.x, 1.0f, 1e-3);
    EXPECT_EQ(controller->numberOfMoves, 0);
    EXPECT_TRUE(controller->undoStack.empty());
    // The release must end the touch even though nothing was pushed, or the ball would go on
    // following the pointer.
    EXPECT_FALSE(controller->whiteBallMovementEnabled);
}

// A fast flick gives the press, the travel and the release between two frames: the drag is
// read from where they happened, not from the pointer's state at each frame.
TEST_F(DragTest, AFlickBetweenTwoFramesIsADrag) {
    struct Case {
        const char* name;
        // The first is where the press lands relative to the ball, the second the travel from
        // there. In the last case the press is 130 above the ball and the release 60 to its right,
        // (0 + 60, 130 - 130). The travel is well past 48, but a drag counts from the ball that
        // was pressed, and here there was none.
        Vec2 from, by;  // from the ball's cell
        std::vector<std::string> after;
        int moves;
    } cases[] = {
        {"past 48 units: a push", {0, 0}, {60, 0}, {"...", "..W", "..."}, 1},
        {"upwards", {0, 0}, {5, -70}, {"...", "...", ".W."}, 1},
        {"short of 48: back to its cell", {0, 0}, {30, 0}, {"...", ".W.", "..."}, 0},
        {"begun beside the board: nothing", {0, 130}, {60, -130}, {"...", ".W.", "..."}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Board({"200 200 200", "200 220 200", "200 200 200"}));
        ball = BallAt(1, 1);
        Vec3 start = CentreOf(1, 1) + Vec3(c.from, 0);
        // The whole gesture is queued before a single frame runs, so the controller sees the
        // pointer already up and has to work from the recorded positions.
        platform.input.Flick(ScreenOf(start), ScreenOf(start + Vec3(c.by, 0)));
        engine.Frame();
        Rest();
        engine.RunSeconds(0.3);
        EXPECT_EQ(Rows(3, 3), c.after);
        EXPECT_EQ(controller->numberOfMoves, c.moves);
        EXPECT_FALSE(controller->whiteBallMovementEnabled);
        // Measured against the cell the ball belongs to now, so the same check serves a pushed
        // ball and one that went back.
        EXPECT_NEAR(BallPicture().x, ball->GetGrid()->gameObject()->Position().x, 1e-3);
        EXPECT_NEAR(ball->gameObject()->localScale.x, 1.0f, 1e-3);
    }
}

// One frame can hold the end of one touch and the whole of the next: the first ends (its ball
// goes back) before the second is read.
TEST_F(DragTest, AReleaseBeforeAPressInOneFrameEndsTheOldTouchFirst) {
    Load(Board({"220 200 200", "200 200 200", "200 220 200"}));
    BallScript* first = BallAt(0, 0);
    Press(CentreOf(0, 0));
    MoveBy({20, 0});
    Vec3 second = CentreOf(2, 1);
    // Sent straight to the input, with no frame in between, so that the one Frame below has to
    // handle the release, the press, the travel and the second release in this order.
    platform.input.PointerUp(ScreenOf(finger));
    platform.input.Flick(ScreenOf(second), ScreenOf(second + Vec3(0, 60, 0)));
    engine.Frame();
    Rest();
    // The second ball went up one row and the first kept its cell. The 20 units of the old touch
    // did not add to the new one, which had to pass the threshold by its own 60.
    EXPECT_EQ(Rows(3, 3), (std::vector<std::string>{"W..", ".W.", "..."}));
    EXPECT_EQ(controller->numberOfMoves, 1);
    EXPECT_NEAR(first->gameObject()->Position().x, CentreOf(0, 0).x, 1e-3);
}

class BlockedDragTest : public PlayFixture {};

TEST_F(BlockedDragTest, ABallThatCannotMoveReturnsAndFurtherDraggingDoesNothingUntilRelease) {
    // White, black, edge: no push to the right; the cell below is free.
    Load(Board({"220 230", "200"}));
    BallScript* white = BallAt(0, 0);
    // Counted before the touch, so that sounds from loading the level are left out of the
    // comparison at the end.
    size_t soundsBefore = platform.audio.played.size();
    Press(CentreOf(0, 0));
    EXPECT_TRUE(Log::Contains(white->name() + " was hit."));
    // Exactly at the threshold: the push is tried and refused, and from here on the touch is used
    // up.
    MoveBy({48, 0});
    engine.RunSeconds(0.3);
    EXPECT_NEAR(white->gameObject()->Position().x, CentreOf(0, 0).x, 1e-3);
    // The total travel becomes (48 - 48, 0 - 60) = (0, -60), a plain downward drag past the
    // threshold onto a free cell. A new touch would push the ball there, so its staying shows that
    // the refused push still holds.
    MoveBy({-48, -60});  // back and down, where it could go: still nothing
    engine.RunSeconds(0.3);
    Release();
    Rest();
    EXPECT_EQ(Row(0).substr(0, 2), "WB");
    EXPECT_EQ(Row(1).substr(0, 1), ".");
    EXPECT_EQ(controller->numberOfMoves, 0);
    EXPECT_TRUE(controller->undoStack.empty());
    EXPECT_EQ(platform.audio.played.size(), soundsBefore);  // no ball sound
    // A new touch can move it down.
    Swipe(0, 0, Direction::Down);
    EXPECT_EQ(Row(1).substr(0, 1), "W");
}

TEST_F(BlockedDragTest, ABallBuiltOnAGapGoesBackToWhereItWasBuiltAtItsOwnSize) {
    // The ball belongs to no cell: a drag cannot move it, and it must not stay where the finger
    // left it, grown as a picked ball is.
    struct Case {
        const char* name;
        Vec2 drag;
    } cases[] = {{"blocked at 48 units", {60, 0}}, {"let go short of 48", {0, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Board({"120 200 200"}));
        // Fetched by its number because a ball without a cell cannot be looked up by row and
        // column.
        BallScript* onGap = screen.builder->BallView(0);
        ASSERT_TRUE(onGap && !onGap->GetGrid());
        // With no cell to return to, the place where it was built is the one point it can go back
        // to, so it is noted before the touch.
        Vec3 built = onGap->gameObject()->Position();
        Press(built);
        MoveBy(c.drag);
        engine.RunSeconds(0.3);
        Release();
        Rest();
        engine.RunSeconds(0.3);
        EXPECT_NEAR(onGap->gameObject()->Position().x, built.x, 1e-3);
        EXPECT_NEAR(onGap->gameObject()->Position().y, built.y, 1e-3);
        EXPECT_NEAR(onGap->gameObject()->localScale.x, 1.0f, 1e-3);
        EXPECT_EQ(controller->numberOfMoves, 0);
    }
}

class KeysTest : public PlayFixture {
protected:
    // White, a free cell, black, a free cell: both balls have room on their right, so one that
    // stays put was not held by the board.
    void SetUp() override { Load(Board({"220 200 230 200"})); }
};

TEST_F(KeysTest, ArrowsMoveTheBallLastPickedAndNothingBefore) {
    PressKey(Key::Right);
    Rest();
    EXPECT_EQ(Row(0).substr(0, 4), "W.B.");
    Press(CentreOf(0, 0));
    // A press and release without travel is enough to pick the ball, and the choice outlasts the
    // touch, as the arrow is pressed afterwards.
    Release();
    Rest();
    PressKey(Key::Right);
    Rest();
    EXPECT_EQ(Row(0).substr(0, 4), ".WB.");
    EXPECT_EQ(controller->numberOfMoves, 1);
}

TEST_F(KeysTest, ATouchedBlackBallDoesNotAnswerTheArrows) {
    Press(CentreOf(0, 2));
    Release();
    Rest();
    // The cell to the right of the black ball is free, so a lack of room cannot be why it stays.
    PressKey(Key::Right);
    Rest();
    EXPECT_EQ(Row(0).substr(0, 4), "W.B.");
    EXPECT_EQ(controller->numberOfMoves, 0);
}

TEST_F(KeysTest, TouchingABlackBallShakesItAndLocksInputForAQuarterSecond) {
    // With no destroyer in hand the touch counts as a mistake and the ball is kept.
    BlackBallDestroyer::destroyer(0);
    Vec3 black = CentreOf(0, 2);
    Press(black);
    EXPECT_FALSE(controller->controlEnabled);
    // The tolerance allows for time already taken off the lock by the moment it is read.
    EXPECT_NEAR(controller->countDown, GameController::LOCK_TIME, 0.02f);
    EXPECT_EQ(Played(sounds::BLACK_BALL_ERROR), 1);
    Release();
    // The two waits stand on either side of the quarter second: still locked after 0.1, open again
    // after 0.1 + 0.2 = 0.3.
    engine.RunSeconds(0.1);
    EXPECT_FALSE(controller->controlEnabled);
    engine.RunSeconds(0.2);
    EXPECT_TRUE(controller->controlEnabled);
    EXPECT_NEAR(BallAt(0, 2)->gameObject()->Position().x, black.x, 1e-3);  // shaken and back
    EXPECT_EQ(BallAt(0, 2)->gameObject()->tag, "BlackBall");
}

// --- twins ------------------------------------------------------------------------------------

class TwinTest : public PlayFixture {};

// A red twin mirrors the move on both axes, left for right and up for down. Twins need the same
// colour and the same last digit, so 240 pairs with 240 but not with 241. The twin's own move can
// fail without stopping the first: in the blocked case it runs into a black ball at the edge, and
// the swiped ball still goes right.
TEST_F(TwinTest, RedTwinGoesTheOtherWayBlueTheSameWayAndAPushedTwinDrivesNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        // The cell of the ball that is swiped. The twin is left for the controller to find.
        int row, col;
        Direction direction;
        std::vector<std::string> after;
    } cases[] = {
        {"red moved right, twin goes left", {"240 200 200", "200 200 240"}, 0, 0, Direction::Right, {".R.", ".R."}},
        {"blue moved right, twin goes right", {"250 200 200", "250 200 200"}, 0, 0, Direction::Right, {".U.", ".U."}},
        {"red moved down, twin goes up", {"200 241", "200 200", "241 200"}, 0, 1, Direction::Down, {"..", "RR", ".."}},
        {"pushed red drives nothing", {"220 240 200", "200 240 200"}, 0, 0, Direction::Right, {".WR", ".R."}},
        {"a blocked twin stays, the ball moves alone", {"240 200", "230 240"}, 0, 0, Direction::Right, {".R", "BR"}},
        {"different symbols are not twins", {"240 200", "241 200"}, 0, 0, Direction::Right, {".R", "R."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Board(c.board));
        size_t soundsBefore = platform.audio.played.size();
        Swipe(c.row, c.col, c.direction);
        int ballSounds = 0;
        // Starts at the sounds added since the load and counts those whose names begin with the
        // ball prefix, so other sounds do not upset the result.
        for (size_t i = soundsBefore; i < platform.audio.played.size(); ++i)
            ballSounds += platform.audio.played[i].clip.rfind("ball-move-", 0) == 0;
        EXPECT_EQ(ballSounds, 1);  // the twin's move is silent
        std::vector<std::string> rows;
        // Compares just the corner of the board that the case describes, cut to the width of its
        // rows.
        for (size_t r = 0; r < c.after.size(); ++r) rows.push_back(Row(int(r)).substr(0, c.after[r].size()));
        EXPECT_EQ(rows, c.after);
        EXPECT_EQ(controller->numberOfMoves, 1);
        // The ball and its twin share one undo entry, as they share one counted move.
        EXPECT_EQ(controller->undoStack.size(), 1u);
    }
}

// --- the win ----------------------------------------------------------------------------------

class WinTest : public PlayFixture {};

TEST_F(WinTest, ALevelWithoutAGoalIsNeverWon) {
    Load(Board({"220 200 200"}));
    Swipe(0, 0, Direction::Right);
    // The second swipe takes the ball to the end of the row, so it has been on every cell given.
    // Having no goal left uncovered must not count as a win when there were none to begin with.
    Swipe(0, 1, Direction::Right);
    EXPECT_FALSE(controller->gameIsComlete);
    EXPECT_FALSE(controller->levelCleared);
    EXPECT_EQ(controller->finalScore, 0);
}

TEST_F(WinTest, ABlackBallOnAGoalBlocksTheWinAndItsDestructionWaitsForTheNextMove) {
    // White, black on a goal, an empty goal; a second white below the far goal.
    Load(Board({"220 330 300", "110 110 220"}));
    Swipe(0, 0, Direction::Right);  // white onto the first goal, black pushed onto the second
    EXPECT_EQ(Row(0).substr(0, 3), ".WB");
    // Both goals are covered at this point, but one of them by the black ball, and that is not
    // enough.
    EXPECT_FALSE(controller->levelCleared);
    EXPECT_FALSE(controller->gameIsComlete);

    BlackBallDestroyer::destroyer(1);
    // With one destroyer in hand and the mode switched on, touching a black ball removes it
    // instead of shaking it.
    screen.destroyer->ToggleMode();
    Press(CentreOf(0, 2));
    Release();
    Rest();
    EXPECT_EQ(Row(0).substr(0, 3), ".W.");
    EXPECT_FALSE(controller->levelCleared);  // no win check without a move

    // The second white goes up onto the goal that was cleared. Both goals now hold a white ball,
    // and this move brings the check that finds it.
    Swipe(1, 2, Direction::Up);
    EXPECT_TRUE(controller->levelCleared);
    EXPECT_TRUE(controller->gameIsComlete);
}

TEST_F(WinTest, AWonLevelIsScoredRecordedReportedAndTakesNoMoreInput) {
    RunTimeValues::currentLevel = 4;
    int cleared = 0;
    Load(Board({"220 300", "220 200"}), 1);
    // Counts how often the event is raised, to show further down that later input does not raise
    // it again.
    screen.levelCleared->RegisterListener({this, "count", [&] { ++cleared; }});
    Swipe(0, 0, Direction::Right);
    ASSERT_TRUE(controller->levelCleared);
    // One move with a best count of 1 gives the full score, with nothing taken off.
    EXPECT_EQ(controller->finalScore, 20000);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(GameDataManagement::LoadLevelData(controller->levelInfo->checksum), 1);
    EXPECT_EQ(RunTimeValues::lastFinishedLevel, 4);
    // A spare ball elsewhere does not matter, and the won level ignores the pointer.
    Swipe(1, 0, Direction::Right);
    EXPECT_EQ(Row(1).substr(0, 2), "W.");
    EXPECT_EQ(controller->numberOfMoves, 1);
    EXPECT_EQ(cleared, 1);
}

TEST(GameControllerScore, BestCountScoresTwentyThousandAndEachMoveAboveCostsAThousand) {
    HeadlessPlatform platform;
    Engine engine;
    // A controller on its own, with no play screen: the score needs nothing but the two counts set
    // in the loop.
    auto* controller = GameObject::Create("Game Controller")->AddComponent<GameController>();
    // The score is 20000 - 1000 * (moves - best), held between 1 and 99999. 5 moves against 7 earn
    // 22000, and 0 against 90 would be 110000 and stop at 99999. 26 against 7 leave 1000, and 27
    // would leave 0 and are lifted to 1. Two billion moves must also end at 1, although a thousand
    // times that does not fit in 32 bits.
    struct Case {
        int moves, best, score;
    } cases[] = {{7, 7, 20000}, {40, 7, 1}, {8, 7, 19000}, {5, 7, 22000}, {3, 0, 17000},
                 {0, 90, 99999}, {2000000000, 0, 1}, {25, 7, 2000}, {26, 7, 1000}, {27, 7, 1}};
    for (const Case& c : cases) {
        controller->numberOfMoves = c.moves;
        // The best count is static and the moves belong to the object, so both are written afresh
        // for every case.
        GameController::bestMovesForCurrentLevel = c.best;
        EXPECT_EQ(controller->CalculateScore(), c.score) << c.moves << " moves, best " << c.best;
        // The result is stored as well as returned, and the two must agree.
        EXPECT_EQ(controller->finalScore, c.score);
    }
}

}  // namespace
}  // namespace pb::test
