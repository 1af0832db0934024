// The search: shortest solutions, the three verdicts, taps in solutions, and levels whose
// answer is known by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <sstream>

#include "level/LevelInfo.h"
#include "tests/support/BoardRows.h"
#include "tests/support/ReadFile.h"
#include "tools/design/Replay.h"
#include "rules/Solver.h"

namespace pb::rules {
namespace {

using design::Replay;
using design::SolutionUse;

using test::Board;

std::string Joined(const std::vector<Step>& steps) {
    std::string out;
    for (auto& s : steps) out += (out.empty() ? "" : " ") + s.ToString();
    return out;
}

TEST(Solver, FindsTheFewestMoves) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int moves;
    } cases[] = {
        {"straight", {"220 210 210 300"}, 3},
        {"round a corner", {"220 210 110", "110 210 300"}, 3},
        {"chain: push the front ball in, not the back one", {"220 220 210 300"}, 2},
        {"two goals", {"220 300 220 300"}, 2},
        {"carried for free", {"220 410 410 300"}, 1},
        {"black ball on the way is shoved off the goal", {"220 230 300 210"}, 2},
    };
    for (auto& c : cases) {
        SolveResult r = Solve(Board(c.rows));
        ASSERT_EQ(r.verdict, SolveResult::Verdict::Solved) << c.name;
        EXPECT_EQ(r.moves, c.moves) << c.name << ": " << Joined(r.solution);
        SolutionUse use = Replay(Board(c.rows), r.solution);
        EXPECT_TRUE(use.valid) << c.name;
        EXPECT_EQ(use.moves, c.moves) << c.name;
    }
}

TEST(Solver, WritesMovesAsPlayReadsThem) {
    SolveResult r = Solve(Board({"110 110", "110 220 210 300"}));
    EXPECT_EQ(Joined(r.solution), "1,1:right 1,2:right");
}

TEST(Solver, TapsCostNoMove) {
    // The rotatable cell points down; turned to the right it carries the ball on, onto the
    // goal.
    SolveResult r = Solve(Board({"220 503 410 300", "110 210 110 110"}));
    ASSERT_EQ(r.verdict, SolveResult::Verdict::Solved);
    EXPECT_EQ(r.moves, 1);
    EXPECT_EQ(Joined(r.solution), "tap:0,1 0,0:right");
}

TEST(Solver, AnswersUnsolvable) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
    } cases[] = {
        {"no goal", {"220 210"}},
        {"goal out of reach across a gap", {"220 110 300"}},
        {"only a black ball", {"230 210 300"}},
        {"more goals than balls", {"300 220 300"}},
    };
    for (auto& c : cases) {
        SolveResult r = Solve(Board(c.rows));
        EXPECT_EQ(r.verdict, SolveResult::Verdict::Unsolvable) << c.name;
        EXPECT_GE(r.states, 1u) << c.name;
    }
}

TEST(Solver, GivesUpAtTheStateLimit) {
    SolveOptions options;
    options.maxStates = 5;
    SolveResult r = Solve(Board({"220 210 210 210 210 210 210 210", "210 210 210 210 210 210 210 210",
                                 "210 210 210 210 210 210 210 300"}),
                          options);
    EXPECT_EQ(r.verdict, SolveResult::Verdict::GaveUp);
    EXPECT_EQ(r.states, 5u) << "the search stops at the limit";
}

TEST(Solver, GivesUpWhenItsTimeIsUp) {
    // Six balls for six goals across an open floor: far more positions than a few milliseconds'
    // search reaches.
    SolveOptions options;
    options.maxStates = UINT64_MAX;
    options.maxTime = std::chrono::milliseconds(5);
    auto started = std::chrono::steady_clock::now();
    SolveResult r = Solve(LevelInfo::StringToLevel(test::ReadFile(std::string(PUSHBALL_TEST_DATA) + "/solver/open-floor.txt")),
                          options);
    EXPECT_EQ(r.verdict, SolveResult::Verdict::GaveUp);
    EXPECT_GT(r.states, 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "the budget was not kept";
}

TEST(Solver, LevelThatStartsWonStillNeedsAMove) {
    // The win is only checked after a move, so a level built won takes one.
    SolveResult r = Solve(Board({"320 210"}));
    ASSERT_EQ(r.verdict, SolveResult::Verdict::Solved);
    EXPECT_EQ(r.moves, 2);  // off the goal and back
}

}  // namespace
}  // namespace pb::rules
