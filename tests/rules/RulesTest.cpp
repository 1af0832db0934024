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
        out += cell == NO_CELL ? "-" : std::to_string(cell / 8) + "," + std::to_string(cell % 8);
    }
    return out;
}

// A board drawn as rows, settled as the game builds it, and the ball on the given cell.
struct Started {
    Started(const std::vector<std::string>& rows, int row, int column)
        : layout(Board(rows)), rules(layout), start(Position::Start(layout)) {
        rules.Settle(start);
        ball = rules.BallAt(start, BoardLayout::CellAt(row, column));
    }
    BoardLayout layout;
    Rules rules;
    Position start;
    int ball = NO_BALL;
};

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
    Started game(c.rows, c.row, c.column);
    const BoardLayout& layout = game.layout;
    ASSERT_NE(game.ball, NO_BALL) << "no ball at the dragged cell";
    Position p = game.start, before = p;
    EXPECT_EQ(game.rules.Apply(p, game.ball, c.dir), c.result);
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

// --- what happened, in order ----------------------------------------------------------------

std::vector<std::string> Lines(const MoveLog& events) {
    std::vector<std::string> lines;
    for (const MoveEvent& e : events) lines.push_back(Describe(e));
    return lines;
}

struct EventCase {
    const char* name;
    std::vector<std::string> rows;
    int row, column;
    Dir dir;
    std::vector<std::string> events;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class EventCases : public testing::TestWithParam<EventCase> {};

TEST_P(EventCases, TellWhatHappenedInTheOrderItHappened) {
    const EventCase& c = GetParam();
    Started game(c.rows, c.row, c.column);
    const BoardLayout& layout = game.layout;
    const Rules& rules = game.rules;
    const Position& start = game.start;
    ASSERT_NE(game.ball, NO_BALL);
    Outcome out = rules.Apply(start, Move::DragOf(game.ball, c.dir));
    ASSERT_EQ(out.result, MoveResult::Settled);
    EXPECT_EQ(Lines(out.events), c.events);
    // Played one by one, the moves the events tell take the board from the start to the end.
    Position replayed = start;
    for (const MoveEvent& e : out.events) {
        if (!e.IsMove()) continue;
        ASSERT_EQ(replayed.ballCell[e.ball], e.from) << Describe(e);
        ASSERT_EQ(layout.Link(e.from, e.dir), e.to) << Describe(e);
        ASSERT_EQ(rules.BallAt(replayed, e.to), NO_BALL) << Describe(e) << ": into an occupied cell";
        replayed.ballCell[e.ball] = e.to;
    }
    EXPECT_EQ(replayed, out.state);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, EventCases,
    testing::Values(
        // The front ball moves first; the ball that pushes is rank 1 and its picture sets off first.
        EventCase{"PushOfARunFrontBallFirst", {"220 230 220 210"}, 0, 0, Right,
                  {"wave 0 pushed ball 2 0,2 -> 0,3 rank 3", "wave 0 pushed ball 1 0,1 -> 0,2 rank 2",
                   "wave 0 pushed ball 0 0,0 -> 0,1 rank 1"}},
        // Every carry waits for the physics step after the wave before: one wave a cell.
        EventCase{"CarriesComeInWaves", {"220 410 410 210"}, 0, 0, Right,
                  {"wave 0 pushed ball 0 0,0 -> 0,1 rank 1", "wave 1 arrived ball 0 at 0,1",
                   "wave 1 carried ball 0 0,1 -> 0,2 rank 1 by 0,1", "wave 2 arrived ball 0 at 0,2",
                   "wave 2 carried ball 0 0,2 -> 0,3 rank 1 by 0,2"}},
        // A ball that arrives where it cannot go on still holds input for its wave.
        EventCase{"BlockedArrivalIsTold", {"220 410 220"}, 0, 0, Right,
                  {"wave 0 pushed ball 0 0,0 -> 0,1 rank 1", "wave 1 arrived ball 0 at 0,1"}},
        // The re-trigger belongs to the push that vacated the cell: same wave, after it.
        EventCase{"RetriggerFollowsItsPush", {"210 110", "220 422"}, 1, 0, Up,
                  {"wave 0 pushed ball 0 1,0 -> 0,0 rank 1", "wave 0 re-triggered ball 1 1,1 -> 1,0 rank 1 by 1,1"}},
        // The twin's part starts at its own wave 0, after the player's part has come to rest.
        EventCase{"TwinPartCountsItsWavesAfresh", {"250 410 210", "250 410 210"}, 0, 0, Right,
                  {"wave 0 pushed ball 0 0,0 -> 0,1 rank 1", "wave 1 arrived ball 0 at 0,1",
                   "wave 1 carried ball 0 0,1 -> 0,2 rank 1 by 0,1", "wave 0 twin moved ball 1 1,0 -> 1,1 rank 1",
                   "wave 1 arrived ball 1 at 1,1", "wave 1 carried ball 1 1,1 -> 1,2 rank 1 by 1,1"}},
        // Round the loop once: the cell it started from does not push it twice in one move.
        EventCase{"LoopEndsWithAStop", {"220 410 413", "110 411 412"}, 0, 0, Right,
                  {"wave 0 pushed ball 0 0,0 -> 0,1 rank 1", "wave 1 arrived ball 0 at 0,1",
                   "wave 1 carried ball 0 0,1 -> 0,2 rank 1 by 0,1", "wave 2 arrived ball 0 at 0,2",
                   "wave 2 carried ball 0 0,2 -> 1,2 rank 1 by 0,2", "wave 3 arrived ball 0 at 1,2",
                   "wave 3 carried ball 0 1,2 -> 1,1 rank 1 by 1,2", "wave 4 arrived ball 0 at 1,1",
                   "wave 4 carried ball 0 1,1 -> 0,1 rank 1 by 1,1", "wave 5 arrived ball 0 at 0,1",
                   "wave 5 stopped ball 0 at 0,1"}},
        EventCase{"AWinIsTheLastEvent", {"220 300"}, 0, 0, Right,
                  {"wave 0 pushed ball 0 0,0 -> 0,1 rank 1", "wave 0 won"}}),
    [](const testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

TEST(Rules, BallsBuiltOnDirectionalCellsAreCarriedFromTheFirstWave) {
    BoardLayout layout(Board({"420 410 210"}));
    Rules rules(layout);
    Position p = Position::Start(layout);
    MoveLog events;
    rules.Settle(p, &events);
    EXPECT_EQ(Lines(events), (std::vector<std::string>{"wave 1 arrived ball 0 at 0,0",
                                                        "wave 1 carried ball 0 0,0 -> 0,1 rank 1 by 0,0",
                                                        "wave 2 arrived ball 0 at 0,1",
                                                        "wave 2 carried ball 0 0,1 -> 0,2 rank 1 by 0,1"}));
}

TEST(Rules, ApplyLeavesTheStateItWasGivenAndABlockedMoveTellsNothing) {
    BoardLayout layout(Board({"220 220", "210 300"}));
    Rules rules(layout);
    Position start = Position::Start(layout);
    Position copy = start;
    Outcome blocked = rules.Apply(start, Move::DragOf(0, Right));
    EXPECT_EQ(blocked.result, MoveResult::Blocked);
    EXPECT_EQ(blocked.state, start);
    EXPECT_TRUE(blocked.events.empty());
    Outcome moved = rules.Apply(start, Move::DragOf(1, Down));
    EXPECT_EQ(moved.result, MoveResult::Settled);
    EXPECT_EQ(start, copy);
    EXPECT_EQ(moved.state.ballCell[1], BoardLayout::CellAt(1, 1));
    EXPECT_TRUE(rules.IsWon(moved.state));
}

TEST(Rules, ATapTurnsARotatableCellWhateverItHolds) {
    BoardLayout layout(Board({"500 523 400"}));
    Rules rules(layout);
    Position p = Position::Start(layout);
    Outcome turned = rules.Apply(p, Move::TapOn(1));
    ASSERT_EQ(turned.result, MoveResult::Settled);
    EXPECT_EQ(Lines(turned.events), (std::vector<std::string>{"wave 0 turned at 0,1 to right"}));
    EXPECT_EQ(turned.state.ballCell[0], 1) << "the ball on it is not pushed";
    EXPECT_FALSE(rules.CanTap(p, 1)) << "though a tap on its middle reaches the ball";
    EXPECT_EQ(rules.Apply(p, Move::TapOn(2)).result, MoveResult::Blocked) << "a fixed arrow does not turn";
    EXPECT_EQ(rules.Apply(p, Move::TapOn(5)).result, MoveResult::Blocked) << "nor does a gap";
}

TEST(Rules, ADestroyedBallIsGoneForPushesWinsAndUndo) {
    // White, black on a goal, a goal: the black ball blocks the win and the push.
    BoardLayout layout(Board({"220 330 300", "110 110 220"}));
    Rules rules(layout);
    Position start = Position::Start(layout);
    Position before = start;
    MoveLog events;
    ASSERT_TRUE(rules.Destroy(start, 1, &events));
    EXPECT_EQ(Lines(events), (std::vector<std::string>{"wave 0 destroyed ball 1 from 0,1"}));
    EXPECT_EQ(start.ballCell[1], GONE);
    EXPECT_FALSE(rules.Destroy(start, 1, nullptr)) << "not twice";
    EXPECT_EQ(rules.BallAt(start, BoardLayout::CellAt(0, 1)), NO_BALL);
    ASSERT_EQ(rules.Apply(start, 0, Right), MoveResult::Settled);
    ASSERT_EQ(rules.Apply(start, 2, Up), MoveResult::Settled);
    EXPECT_TRUE(rules.IsWon(start));
    // Undo to the board before the destruction: the black ball does not come back.
    Position restored = rules.Restore(start, before);
    EXPECT_EQ(restored.ballCell[0], BoardLayout::CellAt(0, 0));
    EXPECT_EQ(restored.ballCell[1], GONE);
    EXPECT_EQ(restored.ballCell[2], BoardLayout::CellAt(1, 2));
}

TEST(Rules, UndoKeepsTheWayTheRotatableCellsPointNow) {
    BoardLayout layout(Board({"220 210 500"}));
    Rules rules(layout);
    Position saved = Position::Start(layout);
    Position now = saved;
    ASSERT_EQ(rules.Apply(now, 0, Right), MoveResult::Settled);
    ASSERT_TRUE(rules.Tap(now, 2));
    Position restored = rules.Restore(now, saved);
    EXPECT_EQ(restored.ballCell[0], 0);
    EXPECT_EQ(restored.direction[2], Up);
}

TEST(Rules, LookupsAlongTheLinks) {
    BoardLayout layout(Board({"210 421 210 421 220", "210 220 220 210"}));
    Rules rules(layout);
    Position p = Position::Start(layout);
    EXPECT_EQ(rules.FirstEmpty(p, BoardLayout::CellAt(1, 0), Right), BoardLayout::CellAt(1, 3));
    EXPECT_EQ(rules.FirstEmpty(p, BoardLayout::CellAt(0, 3), Right), NO_CELL);
    // Past the empty cell to the farther directional cell with a ball, and past a plain ball.
    EXPECT_EQ(rules.FurthestDirectional(p, BoardLayout::CellAt(0, 0), Right), BoardLayout::CellAt(0, 3));
    EXPECT_EQ(rules.FurthestDirectional(p, BoardLayout::CellAt(0, 4), Left), BoardLayout::CellAt(0, 1));
    EXPECT_EQ(rules.FurthestDirectional(p, BoardLayout::CellAt(1, 0), Right), NO_CELL);
}

}  // namespace
}  // namespace pb::rules
