// Balls: whether a push goes, the push itself with its picture stagger, the re-trigger across
// the vacated cell, symbols, settling and returning.
#include <gtest/gtest.h>

#include "board/BlueBallScript.h"
#include "board/DragScript.h"
#include "engine/Camera.h"
#include "platform/Log.h"
#include "board/RedBallScript.h"
#include "engine/Graphics.h"
#include "tests/board/BoardFixture.h"

namespace pb {
namespace {

using test::Board;
using BallTest = test::BoardFixture;

// CanMove looks along the push for the end of the run of balls: an empty cell lets the run go, a
// gap or the board's edge stops it. Code 110 makes a gap, so in the third case the empty cell
// beyond it does not count.
TEST_F(BallTest, CanMoveWhenTheRunAheadEndsInAnEmptyCell) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int row, column;  // the ball asked
        Direction direction;
        bool canMove;
    };
    const Case cases[] = {
        {"ball, ball, empty", {"220 220 210"}, 0, 0, Direction::Right, true},
        {"ball, ball, edge", {"220 220"}, 0, 0, Direction::Right, false},
        {"ball, ball, gap, empty: a gap ends the run", {"220 220 110 210"}, 0, 0, Direction::Right, false},
        {"a black ball in the run is pushed too", {"220 230 210"}, 0, 0, Direction::Right, true},
        {"empty cell right away", {"220 210"}, 0, 0, Direction::Right, true},
        {"against the edge", {"210 220"}, 0, 1, Direction::Right, false},
        {"up the column", {"210", "220", "220"}, 2, 0, Direction::Up, true},
        {"down into a gap", {"220", "110", "210"}, 0, 0, Direction::Down, false},
        {"left along the row", {"210 230 220"}, 0, 2, Direction::Left, true},
        {"no direction", {"220 210"}, 0, 0, Direction::Other, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(Board(c.rows), 1);
        BallScript* ball = BallAt(c.row, c.column);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->CanMove(c.direction), c.canMove);
    }
}

// Three balls and two empty cells become .WBW.: the first cell is vacated, each ball moves one
// cell and the last cell stays empty. No frame runs between Move and the checks, so the links must
// change within the call; the pictures follow later.
TEST_F(BallTest, PushMovesTheWholeRunOneCellAtOnce) {
    Build(Board({"220 230 220 210 210"}));
    BallScript* a = BallAt(0, 0);
    BallScript* black = BallAt(0, 1);
    BallScript* c = BallAt(0, 2);
    a->Move(Direction::Right);
    EXPECT_EQ(Row(0), ".WBW.###");
    EXPECT_EQ(a->grid.get(), CellAt(0, 1));
    EXPECT_EQ(black->grid.get(), CellAt(0, 2));
    EXPECT_EQ(c->grid.get(), CellAt(0, 3));
    ExpectLinksConsistent();
    // Asked to push into a blocked run, nothing changes.
    Build(Board({"220 220"}), 1);
    // Called without asking CanMove first, so Move itself must refuse the run that ends at the
    // edge.
    BallAt(0, 0)->Move(Direction::Right);
    EXPECT_EQ(Row(0), "WW######");
}

TEST_F(BallTest, PicturesFollowStaggeredBackBallFirst) {
    Build(Board({"220 220 210"}));
    BallScript* back = BallAt(0, 0);
    BallScript* front = BallAt(0, 1);
    Vec3 frontTarget = CellAt(0, 2)->gameObject()->Position();
    back->Move(Direction::Right);
    // The delays grow by 0.035 s per ball, counted from the one pushed: 0.035 for the back ball,
    // 0.070 for the one ahead.
    EXPECT_FLOAT_EQ(back->ownDelay, 0.035f);
    EXPECT_FLOAT_EQ(front->ownDelay, 0.070f);
    double start = engine.time;
    double backStarted = -1, frontStarted = -1;
    for (int frame = 0; frame < 20; ++frame) {
        engine.Frame();
        // A ball sets off when its targetPos takes the new cell's x. At 1/60 s a frame that is the
        // third frame for the back ball (0.050) and the fifth for the front one (0.083).
        if (backStarted < 0 && back->targetPos.x == CellAt(0, 1)->gameObject()->Position().x) backStarted = engine.time - start;
        if (frontStarted < 0 && front->targetPos.x == frontTarget.x) frontStarted = engine.time - start;
    }
    // Each sets off on the first frame after its delay (frames are 1/60 s).
    EXPECT_GE(backStarted, 0.035);
    EXPECT_LT(backStarted, 0.035 + 1.0 / 60);
    EXPECT_GE(frontStarted, 0.070);
    EXPECT_LT(frontStarted, 0.070 + 1.0 / 60);
    engine.RunSeconds(0.7);
    EXPECT_EQ(front->gameObject()->Position(), Vec3(frontTarget.x, frontTarget.y, -1));
    EXPECT_GE(front->timeCounter, BallScript::MOTION_TIME);
}

TEST_F(BallTest, NewBallsSettleFromDepthFourToOne) {
    // No settling frames, or the ball would have left its starting depth of -4 before it is looked
    // at.
    Build(Board({"220"}), 0);
    BallScript* ball = BallAt(0, 0);
    EXPECT_FLOAT_EQ(ball->gameObject()->Position().z, -4);
    engine.Frame();
    EXPECT_FLOAT_EQ(ball->targetPos.z, -1);
    EXPECT_LT(ball->timeCounter, BallScript::MOTION_TIME);
    engine.RunSeconds(0.5);
    float midway = ball->gameObject()->Position().z;
    EXPECT_LT(midway, -0.9f);  // nearly there, moving smoothly
    EXPECT_GT(midway, -1.1f);
    engine.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(ball->gameObject()->Position().z, -1);
}

TEST_F(BallTest, ReturnToPositionBringsThePictureBackAtNormalSize) {
    Build(Board({"220 210"}));
    BallScript* ball = BallAt(0, 0);
    Vec3 home = ball->gameObject()->Position();
    Vec3 scale = ball->gameObject()->localScale;
    ball->gameObject()->SetPosition(home + Vec3(30, 0, 0));
    ball->gameObject()->localScale = scale * 1.1f;
    ball->ReturnToPosition();
    engine.RunSeconds(0.25);
    EXPECT_EQ(ball->gameObject()->Position(), home);
    EXPECT_EQ(ball->gameObject()->localScale, scale);
    EXPECT_EQ(ball->targetPos, home);
}

// Shift changes the links of this one ball, and Other leaves it where it is. The last check looks
// to the left of the ball, where the cell it came from must have let go of it.
TEST_F(BallTest, ShiftRelinksOneCell) {
    Build(Board({"220 210 210"}));
    BallScript* ball = BallAt(0, 0);
    ball->Shift(Direction::Right);
    EXPECT_EQ(Row(0), ".W.#####");
    ball->Shift(Direction::Other);
    EXPECT_EQ(Row(0), ".W.#####");
    ExpectLinksConsistent();
    EXPECT_EQ(ball->HasBall(Direction::Left), nullptr);
}

// A vertical push vacates a cell; two cells to its right a directional cell pointing left
// holds a ball, which then comes over: into the cell between when that is empty, else
// pushing the ball there into the vacated cell.
TEST_F(BallTest, RetriggerAcrossTheVacatedCell) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* row1After;
    };
    // In the first case the ball on 422 stops in the cell between and does not go on to the
    // vacated one. In the second it enters the cell between and pushes that ball into the vacated
    // one, giving WW. In the third, 421 points up, so its ball stays.
    const Case cases[] = {
        {"cell between empty", {"210", "220 210 422", "210"}, ".W.#####"},
        {"cell between occupied", {"210", "220 220 422", "210"}, "WW.#####"},
        {"pointing elsewhere: nothing", {"210", "220 210 421", "210"}, "..W#####"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With Build the ball on 422 could go left by itself at the start, before the push under
        // test.
        BuildStill(Board(c.rows));
        BallAt(1, 0)->Move(Direction::Up);
        EXPECT_EQ(Row(0), "W#######");
        EXPECT_EQ(Row(1), c.row1After);
        ExpectLinksConsistent();
    }
}

// Here the directional cell lies next to the vacated cell, above or below it, and its ball goes
// straight in. The vacated cell takes one ball, so when both point at it the lower one stays put:
// .WW.
TEST_F(BallTest, RetriggerLooksAboveFirstForHorizontalMoves) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::string column0After;  // rows 0 to 2 of the first column
    };
    const Case cases[] = {
        {"above pointing down comes down", {"423", "220 210", "210"}, ".W."},
        {"below pointing up comes up", {"210", "220 210", "421"}, ".W."},
        {"above not pointing down: below goes", {"420", "220 210", "421"}, "WW."},
        {"above pointing down wins over below", {"423", "220 210", "421"}, ".WW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildStill(Board(c.rows));
        BallAt(1, 0)->Move(Direction::Right);
        std::string column0 = {Row(0)[0], Row(1)[0], Row(2)[0]};
        EXPECT_EQ(column0, c.column0After);
        EXPECT_EQ(Row(1)[1], 'W');
        ExpectLinksConsistent();
    }
}

TEST_F(BallTest, DestroyedBallCountsAsNoBall) {
    Build(Board({"220 230 220"}));
    Ref<BallScript> black = BallAt(0, 1);
    // As the destroyer does it: through the rules, and the board shows it.
    rules::MoveLog destroyed;
    ASSERT_TRUE(BoardRules().Destroy(builder->state, black->number, &destroyed));
    builder->Show(destroyed);
    EXPECT_EQ(builder->state.ballCell[black->number], rules::GONE);
    EXPECT_EQ(Row(0), "W.W#####");  // the cell lets go at once
    // The object itself outlives the cell's link and is gone after the next frame, when the Ref
    // turns false.
    engine.Frame();
    EXPECT_FALSE(black);
    EXPECT_TRUE(BallAt(0, 0)->CanMove(Direction::Right));
    // The freed cell ends the run, so only the first ball moves; the last one keeps its place
    // against the edge.
    BallAt(0, 0)->Move(Direction::Right);
    EXPECT_EQ(Row(0), ".WW#####");
    ExpectLinksConsistent();
}

TEST_F(BallTest, PushedTwinDoesNotDragItsTwin) {
    Build(Board({"220 240 210", "240 210"}));
    auto* pushed = dynamic_cast<RedBallScript*>(BallAt(0, 1));
    // Without a paired twin the last check would pass for the wrong reason. The twin in row 1 has
    // an empty cell to its right, so staying put is not forced by the board.
    ASSERT_NE(pushed->redBallTwin.get(), nullptr);
    BallAt(0, 0)->Move(Direction::Right);
    EXPECT_EQ(Row(0), ".WR#####");
    EXPECT_EQ(Row(1), "R.######");
}

TEST_F(BallTest, SymbolPicturesFollowTheId) {
    Build(Board({"252"}), 1);
    auto* blue = dynamic_cast<BlueBallScript*>(BallAt(0, 0));
    auto* shape = blue->gameObject()->FindChild("Shape")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(shape->sprite, "Ball-Shape-Star");
    const char* expected[] = {"Ball-Shape-Circle", "Ball-Shape-Square", "Ball-Shape-Star", "Ball-Shape-Triangle"};
    for (int id = 0; id < 4; ++id) {
        blue->SetID(id);
        EXPECT_EQ(shape->sprite, expected[id]);
    }
    // An id with no symbol is kept, but the picture stays that of id 3, set last by the loop.
    blue->SetID(7);
    EXPECT_EQ(blue->id, 7);
    EXPECT_EQ(shape->sprite, "Ball-Shape-Triangle");  // unchanged
    // The ball's own picture is not a symbol.
    EXPECT_EQ(blue->GetComponent<SpriteRenderer>()->sprite, "Ball-Blue");
}

TEST_F(BallTest, DragScriptFollowsThePointerScaledByFrameTime) {
    GameObject::Create("Main Camera")->AddComponent<Camera>()->zoom = 2;
    GameObject* dragged = GameObject::Create("Dragged");
    dragged->AddComponent<DragScript>();
    // Clears earlier lines, so the 0.5 looked for must be logged from here on.
    Log::Clear();
    platform.input.PointerDown({100, 100});
    engine.Frame();
    EXPECT_TRUE(Log::Contains("0.5"));  // one pixel is half a world unit at zoom 2
    EXPECT_EQ(dragged->Position(), Vec3(0, 0, 1));  // a new touch has not moved yet
    platform.input.PointerMove({160, 130});
    engine.Frame();
    float dt = 1.f / 60;
    // The travel is in pixels times the frame time, without the zoom: 60 pixels give 60 / 60 = 1
    // unit and 30 give 0.5.
    EXPECT_NEAR(dragged->Position().x, 60 * dt, 1e-4);
    EXPECT_NEAR(dragged->Position().y, 30 * dt, 1e-4);
    engine.Frame();  // held still: no movement
    EXPECT_NEAR(dragged->Position().x, 60 * dt, 1e-4);
    platform.input.PointerUp({160, 130});
    engine.Frame();
    // A touch that begins, moves and ends between two frames moves it by its whole travel.
    Vec3 before = dragged->Position();
    // This touch starts 40 pixels to the right of where the last one ended; only its own 30 and 20
    // pixels may count, giving 0.5 and 0.333.
    platform.input.Flick({200, 200}, {230, 220});
    engine.Frame();
    EXPECT_NEAR(dragged->Position().x - before.x, 30 * dt, 1e-4);
    EXPECT_NEAR(dragged->Position().y - before.y, 20 * dt, 1e-4);
}

}  // namespace
}  // namespace pb
