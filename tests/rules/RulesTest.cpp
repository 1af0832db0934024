// The rules model on small hand-made boards: each case is a board drawn as rows of cell codes
// (placed at the top left, the rest gaps), one drag, and where every ball ends up.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/BoardRows.h"
#include "rules/Rules.h"

namespace pb::rules {
namespace {

using test::Board;

// Ball cells as "r,c" in ball order (the order the builder creates them: row by row).
std::string Cells(const BoardLayout& layout, const Position& p) {
    std::string out;
    for (int b = 0; b < layout.BallCount(); ++b) {
        if (!out.empty()) out += " ";
        int cell = p.ballCell[b];
        out += cell == kNoCell ? "-" : std::to_string(cell / 8) + "," + std::to_string(cell % 8);
    }
    return out;
}

struct MoveCase {
    const char* name;
    std::vector<std::string> rows;
    int row, column;
    Dir dir;
    MoveResult result;
    const char* after;  // ball cells after the move, in ball order
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveCases : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveCases, EndsWhereTheGameEnds) {
    const MoveCase& c = GetParam();
    BoardLayout layout(Board(c.rows));
    Rules rules(layout);
    Position p = Position::Start(layout);
    rules.Settle(p);
    int ball = kNoBall;
    for (int b = 0; b < layout.BallCount(); ++b)
        if (p.ballCell[b] == c.row * 8 + c.column) ball = b;
    ASSERT_NE(ball, kNoBall) << "no ball at the dragged cell";
    Position before = p;
    EXPECT_EQ(rules.Apply(p, ball, c.dir), c.result);
    if (c.result == MoveResult::Blocked) {
        EXPECT_EQ(p, before) << "a blocked drag changed the board";
    }
    EXPECT_EQ(Cells(layout, p), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MoveCases,
    testing::Values(
        MoveCase{"ChainPushMovesTheWholeRun", {"220 220 210"}, 0, 0, Right, MoveResult::Settled, "0,1 0,2"},
        MoveCase{"RunEndingAtTheEdgeBlocks", {"220 220"}, 0, 0, Right, MoveResult::Blocked, "0,0 0,1"},
        MoveCase{"GapEndsTheRun", {"220 220 110 210"}, 0, 0, Right, MoveResult::Blocked, "0,0 0,1"},
        MoveCase{"BlackBallIsPushedLikeAnyOther", {"220 230 210"}, 0, 0, Right, MoveResult::Settled, "0,1 0,2"},
        MoveCase{"BlackBallCannotBeDragged", {"230 210"}, 0, 0, Right, MoveResult::Blocked, "0,0"},
        MoveCase{"DirectionalCellCarriesOn", {"220 410 210 210"}, 0, 0, Right, MoveResult::Settled, "0,2"},
        MoveCase{"TwoDirectionalCellsCarryAcrossBoth", {"220 410 410 210"}, 0, 0, Right, MoveResult::Settled,
                 "0,3"},
        MoveCase{"CarryTowardsTheEdgeStays", {"220 410"}, 0, 0, Right, MoveResult::Settled, "0,1"},
        MoveCase{"CarryTurnsTheBall", {"220 413", "110 210", "110 210"}, 0, 0, Right, MoveResult::Settled,
                 "1,1"},
        MoveCase{"CarryPushesTheRunAhead", {"220 410 220 210"}, 0, 0, Right, MoveResult::Settled, "0,2 0,3"},
        // Up out of (1,0): the ball on the directional cell to its right, pointing left and
        // held back until now, moves into the vacated cell.
        MoveCase{"RetriggerIntoTheVacatedCell", {"210 110", "220 422"}, 1, 0, Up, MoveResult::Settled, "0,0 1,0"},
        // The same two cells away: it pushes the ball between into the vacated cell.
        MoveCase{"RetriggerPushesIntoTheVacatedCell", {"210 110 110", "220 220 422"}, 1, 0, Up,
                 MoveResult::Settled, "0,0 1,0 1,1"},
        // The furthest directional cell on the line acts, not the nearest.
        MoveCase{"RetriggerTakesTheFurthestDirectionalCell", {"210 110 110 110", "220 422 220 422"}, 1, 0, Up,
                 MoveResult::Settled, "0,0 1,0 1,1 1,2"},
        // Above pointing down comes first and ends the step: the cell below is not asked.
        MoveCase{"RetriggerAboveComesFirst", {"423 110", "220 210", "421 110"}, 1, 0, Right, MoveResult::Settled,
                 "1,0 1,1 2,0"},
        MoveCase{"RetriggerBelowWhenAboveLooksAway", {"420 110", "220 210", "421 110"}, 1, 0, Right,
                 MoveResult::Settled, "0,0 1,1 1,0"},
        MoveCase{"BlueTwinMovesTheSameWay", {"250 210 110", "210 250 210"}, 0, 0, Right, MoveResult::Settled,
                 "0,1 1,2"},
        MoveCase{"RedTwinMovesTheOppositeWay", {"240 210 110", "210 240 210"}, 0, 0, Right, MoveResult::Settled,
                 "0,1 1,0"},
        MoveCase{"BlockedTwinStays", {"240 210", "110 240"}, 0, 0, Right, MoveResult::Settled, "0,1 1,1"},
        MoveCase{"RedAndBlueOfOneSymbolAreNoTwins", {"240 210", "250 210"}, 0, 0, Right, MoveResult::Settled,
                 "0,1 1,0"},
        MoveCase{"PushedTwinDrivesNothing", {"220 240 210", "210 240 210"}, 0, 0, Right, MoveResult::Settled,
                 "0,1 0,2 1,1"},
        MoveCase{"TwinIsCarriedToo", {"250 210 110", "210 250 410 210"}, 0, 0, Right, MoveResult::Settled,
                 "0,1 1,3"},
        // Round the loop once; the first cell will not push the same ball twice in one move.
        MoveCase{"RideRoundALoopStopsWhereItWouldRepeat", {"220 410 413", "110 411 412"}, 0, 0, Right,
                 MoveResult::Settled, "0,1"},
        // The twin's move counts afresh: the cell that carried the twin in the push carries
        // it again when the twin steps back onto it.
        MoveCase{"TwinMoveCountsAfresh", {"240 240 410 210"}, 0, 0, Right, MoveResult::Settled, "0,1 0,3"}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(Rules, BallsBuiltOnDirectionalCellsMoveInBuildOrder) {
    // Both cells point at the middle cell. The left one, built first, moves its ball there;
    // then the right one pushes that ball straight back. Back on its cell, which saw it at
    // the last physics step, the ball is not carried again.
    BoardLayout layout(Board({"420 210 422"}));
    Rules rules(layout);
    Position p = Position::Start(layout);
    rules.Settle(p);
    EXPECT_EQ(Cells(layout, p), "0,0 0,1");
}

TEST(Rules, TwinsPairAsTheBuilderPairsThem) {
    // Three red circles: the first two both end up paired with the third.
    BoardLayout layout(Board({"240 240 240"}));
    EXPECT_EQ(layout.Balls()[0].twin, 2);
    EXPECT_EQ(layout.Balls()[1].twin, 2);
    EXPECT_EQ(layout.Balls()[2].twin, 1);
}

TEST(Rules, TapsTurnOnlyEmptyRotatableCells) {
    BoardLayout layout(Board({"500 520 400"}));
    Rules rules(layout);
    Position p = Position::Start(layout);
    EXPECT_TRUE(rules.CanTap(p, 0));
    EXPECT_FALSE(rules.CanTap(p, 1)) << "the ball on it takes the touch";
    EXPECT_FALSE(rules.CanTap(p, 2)) << "a fixed directional cell does not turn";
    rules.Tap(p, 0);
    EXPECT_EQ(p.direction[0], Up);
    rules.Tap(p, 0), rules.Tap(p, 0), rules.Tap(p, 0);
    EXPECT_EQ(p.direction[0], Right);
}

TEST(Rules, WinNeedsEveryGoalHeldByABallThatIsNotBlack) {
    struct Case {
        std::vector<std::string> rows;
        bool won;
    } cases[] = {
        {{"320 340"}, true},
        {{"320 300"}, false},
        {{"320 330"}, false},
        {{"220 210"}, false},  // no goal: never won
        {{"350 210 220"}, true},
    };
    for (auto& c : cases) {
        BoardLayout layout(Board(c.rows));
        Rules rules(layout);
        EXPECT_EQ(rules.IsWon(Position::Start(layout)), c.won) << c.rows[0];
    }
}

}  // namespace
}  // namespace pb::rules
