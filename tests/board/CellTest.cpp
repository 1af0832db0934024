// Cells: the background picture rule and corner pieces, the look-ups along links, rotatable
// cells and the goal flash.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ParticleEmitter.h"
#include "tests/board/BoardFixture.h"

namespace pb {
namespace {

using test::Board;
using CellTest = test::BoardFixture;

// A plain TEST, since BackgroundFor needs no board. One neighbour gives Grid-RSSR turned to face
// it: right 0, up 90, left 180, down 270. Two neighbours round a corner give Grid-SSSR or
// Grid-RSSS at 0 or 180, and the straight, three-sided and four-sided cases listed give Grid-SSSS
// unturned.
TEST(CellBackground, PictureRuleFirstMatchWins) {
    struct Case {
        bool up, right, down, left;
        CellBackground expected;
    };
    const Case cases[] = {
        {false, false, false, false, {"Grid-RSSR", 0}},  // no neighbours: the first row
        {false, true, false, false, {"Grid-RSSR", 0}},
        {true, false, false, false, {"Grid-RSSR", 90}},
        {false, false, false, true, {"Grid-RSSR", 180}},
        {false, false, true, false, {"Grid-RSSR", 270}},
        {true, true, false, false, {"Grid-SSSR", 0}},
        {false, false, true, true, {"Grid-SSSR", 180}},
        {false, true, true, false, {"Grid-RSSS", 0}},
        {true, false, false, true, {"Grid-RSSS", 180}},
        {false, true, false, true, {"Grid-SSSS", 0}},  // middle of a row
        {true, false, true, false, {"Grid-SSSS", 0}},
        {true, true, true, false, {"Grid-SSSS", 0}},
        {true, true, true, true, {"Grid-SSSS", 0}},
    };
    for (const auto& c : cases) {
        CellBackground got = Grid::BackgroundFor(c.up, c.right, c.down, c.left);
        EXPECT_EQ(got, c.expected) << "up " << c.up << " right " << c.right << " down " << c.down << " left "
                                   << c.left << ": " << got.sprite << " " << got.rotation;
    }
}

TEST_F(CellTest, BuiltCellsShowTheirBackgroundAndInnerCorners) {
    Build(Board({"210 210 210", "110 110 210"}), 2);
    auto background = [this](int row, int column) {
        Grid* cell = CellAt(row, column);
        return CellBackground{cell->blackCell->sprite, cell->blackCell->gameObject()->localEulerAngles.z};
    };
    EXPECT_EQ(background(0, 0), (CellBackground{"Grid-RSSR", 0}));
    EXPECT_EQ(background(0, 1), (CellBackground{"Grid-SSSS", 0}));
    EXPECT_EQ(background(0, 2), (CellBackground{"Grid-SSSR", 180}));  // top-right corner: no up, no right
    EXPECT_EQ(background(1, 2), (CellBackground{"Grid-RSSR", 90}));  // foot of a column: only up
    // [0][1] has no cell below, but its right neighbour has one: the inner corner is filled.
    EXPECT_TRUE(CellAt(0, 1)->blackCellCurveBR->ActiveSelf());
    // The other corners stay off: the left neighbour has no cell below it, nothing lies above row
    // 0, and [0][0] has no cell below its right neighbour.
    EXPECT_FALSE(CellAt(0, 1)->blackCellCurveBL->ActiveSelf());
    EXPECT_FALSE(CellAt(0, 1)->blackCellCurveTR->ActiveSelf());
    EXPECT_FALSE(CellAt(0, 0)->blackCellCurveBR->ActiveSelf());
    EXPECT_FALSE(CellAt(1, 2)->blackCellCurveTL->ActiveSelf());  // up exists
    // The copies point at their own pieces, not the template's.
    EXPECT_EQ(CellAt(0, 1)->blackCellCurveBR->Parent(), CellAt(0, 1)->gameObject());
}

// The third digit of the code sets the direction: 1 is up at 90 degrees, 2 left at 180, 3 down at
// 270. On the rotatable cell the ring turns with the arrow.
TEST_F(CellTest, DirectionalCellsTurnTheirArrowFirst) {
    Build(Board({"411 412 513"}), 2);
    EXPECT_FLOAT_EQ(DirectionalAt(0, 0)->arrow->localEulerAngles.z, 90);
    EXPECT_FLOAT_EQ(DirectionalAt(0, 1)->arrow->localEulerAngles.z, 180);
    EXPECT_FLOAT_EQ(DirectionalAt(0, 2)->arrow->localEulerAngles.z, 270);
    EXPECT_FLOAT_EQ(DirectionalAt(0, 2)->rotateableRing->localEulerAngles.z, 270);
    EXPECT_EQ(DirectionalAt(0, 0)->blackCell->sprite, "Grid-RSSR");
}

TEST_F(CellTest, LookupsAlongLinks) {
    // Both directional cells point up from the top row, so their balls have nowhere to go and the
    // board stays as written.
    Build(Board({"210 421 210 421 220", "210 220 220 210"}));
    EXPECT_EQ(CellAt(0, 0)->GetGrid(Direction::Right), CellAt(0, 1));
    EXPECT_EQ(CellAt(0, 0)->GetGrid(Direction::Other), nullptr);
    EXPECT_EQ(CellAt(0, 0)->HasBall(Direction::Right), BallAt(0, 1));
    EXPECT_EQ(CellAt(0, 1)->HasBall(Direction::Right), nullptr);  // empty neighbour
    EXPECT_EQ(CellAt(0, 4)->HasBall(Direction::Right), nullptr);  // edge

    // The search starts beyond the given cell and passes over balls: from [1][0], itself empty, it
    // skips two balls and finds [1][3]. From [0][3] it meets a ball and then the edge, so it finds
    // nothing.
    EXPECT_EQ(DirectionalGrid::GetEmtpyGridInDirection(CellAt(1, 0), Direction::Right), CellAt(1, 3));
    EXPECT_EQ(DirectionalGrid::GetEmtpyGridInDirection(CellAt(1, 1), Direction::Left), CellAt(1, 0));
    EXPECT_EQ(DirectionalGrid::GetEmtpyGridInDirection(CellAt(0, 3), Direction::Right), nullptr);
    EXPECT_EQ(DirectionalGrid::GetEmtpyGridInDirection(CellAt(1, 2), Direction::Other), nullptr);

    // Past the empty cell to the farther directional cell with a ball, and past a plain ball.
    EXPECT_EQ(DirectionalGrid::GetFurthestDirectionalGrid(CellAt(0, 0), Direction::Right), DirectionalAt(0, 3));
    // From the right end the search passes [0][3], which also holds a ball, and takes [0][1], the
    // farthest.
    EXPECT_EQ(DirectionalGrid::GetFurthestDirectionalGrid(CellAt(0, 4), Direction::Left), DirectionalAt(0, 1));
    // The given cell does not count itself, and a ball on a plain cell is no match; row 1 has no
    // directional cell at all.
    EXPECT_EQ(DirectionalGrid::GetFurthestDirectionalGrid(CellAt(0, 3), Direction::Right), nullptr);
    EXPECT_EQ(DirectionalGrid::GetFurthestDirectionalGrid(CellAt(1, 0), Direction::Right), nullptr);
}

TEST_F(CellTest, RotatingTurnsCounterClockwiseWithAHalfSecondAnimation) {
    Build(Board({"523"}));  // pointing down at the board's edge, holding a ball
    DirectionalGrid* cell = DirectionalAt(0, 0);
    BallScript* ball = BallAt(0, 0);
    ASSERT_EQ(cell->direction, Direction::Down);
    // Counter-clockwise from down: 270 to 0, 90, 180 and back to 270, so the loop also crosses the
    // wrap from 270 to 0.
    const Direction order[] = {Direction::Right, Direction::Up, Direction::Left, Direction::Down};
    for (Direction next : order) {
        float before = cell->arrow->localEulerAngles.z;
        ASSERT_TRUE(cell->gameObject()->SendMessage("Rotate"));
        EXPECT_EQ(cell->direction, next);  // at once
        engine.RunSeconds(0.25);
        float midway = cell->arrow->localEulerAngles.z;
        // Halfway through a quarter turn, the short way round.
        float progressed = midway - before;
        // A quarter turn should be near 45 degrees by now; the wide bounds leave room for easing.
        // Going the long way from 270 to 0 would make the difference negative.
        EXPECT_GT(progressed, 10) << "from " << before;
        EXPECT_LT(progressed, 80) << "from " << before;
        engine.RunSeconds(0.3);
        EXPECT_FLOAT_EQ(cell->arrow->localEulerAngles.z, DirectionalGrid::AngleOf(next));
        EXPECT_FLOAT_EQ(cell->rotateableRing->localEulerAngles.z, DirectionalGrid::AngleOf(next));
    }
    // Turning never pushes the ball already there, even when it points at room to go.
    EXPECT_EQ(BallAt(0, 0), ball);
    EXPECT_EQ(ball->grid.get(), cell);
}

// Other has no angle to turn to, so the arrow keeps the 90 degrees of 511 even after the time a
// turn takes.
TEST_F(CellTest, AnimatedTurnToOtherChangesOnlyTheDirection) {
    Build(Board({"511"}));
    DirectionalGrid* cell = DirectionalAt(0, 0);
    cell->SetDirectionWithAnimation(Direction::Other);
    engine.RunSeconds(0.6);
    EXPECT_EQ(cell->direction, Direction::Other);
    EXPECT_FLOAT_EQ(cell->arrow->localEulerAngles.z, 90);
}

class GoalFlashTest : public test::BoardFixture {
protected:
    // Flashes are counted by their sound, and the count runs on through a test.
    int Flashes() const { return Played("Goal-Flash"); }
    // The half second covers the wait before a flash. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void MoveAndSettle(int row, int column, Direction direction) {
        BallScript* ball = BallAt(row, column);
        ASSERT_NE(ball, nullptr);
        ASSERT_TRUE(ball->CanMove(direction));
        ball->Move(direction);
        engine.RunSeconds(0.5);
    }
};

TEST_F(GoalFlashTest, WhiteBallOnAnEmptyGoalFlashesEachTimeItArrives) {
    Build(Board({"220 310 210", "110 220"}));
    EXPECT_EQ(Flashes(), 0);
    MoveAndSettle(0, 0, Direction::Right);
    EXPECT_EQ(Flashes(), 1);
    MoveAndSettle(0, 1, Direction::Right);  // off the goal: no flash
    EXPECT_EQ(Flashes(), 1);
    MoveAndSettle(1, 1, Direction::Up);  // another white ball onto the emptied goal
    EXPECT_EQ(Flashes(), 2);
}

TEST_F(GoalFlashTest, FlashAppearsAfterAWaitInFrontOfTheGoal) {
    Build(Board({"220 310"}));
    BallAt(0, 0)->Move(Direction::Right);
    // At 0.1 s the flash exists but waits; by 0.25 s in all it must have given off particles and
    // its sound must have played.
    engine.RunSeconds(0.1);
    GameObject* flash = GameObject::Find("Goal Flash");
    ASSERT_NE(flash, nullptr);
    // A Ref, so that the last check can ask whether the effect is gone without touching a
    // destroyed object.
    Ref<ParticleEmitter> effect = flash->GetComponent<ParticleEmitter>();
    EXPECT_FALSE(effect->isPlaying());  // waiting
    EXPECT_EQ(Flashes(), 0);
    engine.RunSeconds(0.15);
    EXPECT_GT(effect->ParticleCount(), 0);
    Vec3 goal = CellAt(0, 1)->gameObject()->Position();
    EXPECT_EQ(flash->Position(), Vec3(goal.x, goal.y, -20));
    ASSERT_EQ(Flashes(), 1);
    for (auto& play : platform.audio.played)
        if (play.clip == "Goal-Flash") {
            EXPECT_GE(play.pitch, 0.8f);
            EXPECT_LE(play.pitch, 1.2f);
        }
    engine.RunSeconds(1);
    EXPECT_FALSE(effect);  // played out and gone
}

TEST_F(GoalFlashTest, WhiteReplacingBlackFlashesButNotWhiteReplacingWhiteOrATwin) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int flashesAtStart;
        int flashesAfterMove;
    };
    // A goal that already held a white ball does not flash again: in the second case the one flash
    // comes from the build, and the push adds none. In the first the goal held a black ball, so
    // the white ball's arrival flashes.
    const Case cases[] = {
        {"white pushes black off", {"220 330 210"}, 0, 1},
        {"white pushes white off", {"220 320 210"}, 1, 1},
        {"red arrives", {"240 310 210"}, 0, 0},
        {"blue arrives", {"250 310 210"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The audio record outlives a Build, and old sounds would add to the next case's count.
        platform.audio.played.clear();
        Build(Board(c.rows));
        EXPECT_EQ(Flashes(), c.flashesAtStart);
        MoveAndSettle(0, 0, Direction::Right);
        EXPECT_EQ(Flashes(), c.flashesAfterMove);
    }
}

}  // namespace
}  // namespace pb
