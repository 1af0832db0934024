// pushball-tool solve and catalogue report, run as a level designer runs them: the JSON and
// text answers for a solvable, an unsolvable and a too-large level, the progress lines of a
// long search, bad input, and a solution that `pushball-tool play` takes to the win.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/ToolRun.h"

namespace pb {
namespace {

using test::RunTool;
using test::ToolRun;

std::string Fixture(const std::string& name) { return std::string(PUSHBALL_TEST_DATA) + "/solver/" + name; }

TEST(SolveTool, AnswersInJsonWithTapsInTheSolution) {
    ToolRun run = RunTool("solve --json " + Fixture("dial-and-arrow.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    auto answer = nlohmann::json::parse(run.out);
    // Two steps but one move: the tap is part of the solution and is not counted. Comparing parsed
    // JSON leaves key order and spacing free.
    EXPECT_EQ(answer, nlohmann::json::parse(R"({"solvable": true, "moves": 1,
        "solution": ["tap:2,2", "2,1:right"], "states": 6})"));
}

TEST(SolveTool, SolutionWinsWhenPlayed) {
    // The play tool's own fixture: taps, a red twin and directional carries.
    const std::string level = std::string(PUSHBALL_TEST_DATA) + "/play/twins-and-arrows.txt";
    ToolRun solved = RunTool("solve --json " + level);
    ASSERT_EQ(solved.status, 0) << solved.err;
    auto answer = nlohmann::json::parse(solved.out);
    ASSERT_EQ(answer["solvable"], true) << solved.out;
    std::string steps;
    // The space before each step lets the list follow the level path directly, as in " tap:2,2
    // 2,1:right".
    for (auto& step : answer["solution"]) steps += " " + step.get<std::string>();
    ToolRun played = RunTool("play --json " + level + steps);
    ASSERT_EQ(played.status, 0) << played.err;
    auto outcome = nlohmann::json::parse(played.out);
    EXPECT_EQ(outcome["won"], true) << steps;
    // The solver and the play tool must agree on the count, not only on the win.
    EXPECT_EQ(outcome["moves"], answer["moves"]) << steps;
}

TEST(SolveTool, AnswersUnsolvableAndGaveUp) {
    ToolRun unsolvable = RunTool("solve --json " + Fixture("more-goals-than-balls.txt"));
    // Unsolvable is an answer, not an error, so the status is still 0; refused input gives 2.
    ASSERT_EQ(unsolvable.status, 0) << unsolvable.err;
    auto answer = nlohmann::json::parse(unsolvable.out);
    EXPECT_EQ(answer["solvable"], false);
    EXPECT_EQ(answer["solution"], nlohmann::json::array());

    // The limit lies past 500000, so a search that reports every 250000 states shows two progress
    // lines before it stops. They go to stderr, which leaves stdout as plain JSON to parse.
    ToolRun gaveUp = RunTool("solve --json --max-states 600000 " + Fixture("open-floor.txt"));
    ASSERT_EQ(gaveUp.status, 0) << gaveUp.err;
    answer = nlohmann::json::parse(gaveUp.out);
    // Null is the third answer beside true and false: the search stopped at the limit without
    // deciding.
    EXPECT_TRUE(answer["solvable"].is_null());
    EXPECT_EQ(answer["states"], 600000);
    EXPECT_NE(gaveUp.err.find("solve: 250000 states"), std::string::npos) << "a long search shows its progress";
    EXPECT_NE(gaveUp.err.find("solve: 500000 states"), std::string::npos);

    ToolRun text = RunTool("solve --max-states 100 " + Fixture("open-floor.txt"));
    EXPECT_EQ(text.out, "gave up at the state limit\nstates: 100\n");
}

TEST(SolveTool, WritesTheTextForm) {
    ToolRun run = RunTool("solve " + Fixture("dial-and-arrow.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    // Compared whole, so the wording is fixed down to "1 moves" and the last newline. The numbers
    // are those of the JSON answer for the same level.
    EXPECT_EQ(run.out, "solvable in 1 moves\nsolution: tap:2,2 2,1:right\nstates: 6\n");
}

TEST(SolveTool, RefusesBadInput) {
    struct Case {
        std::string arguments, message;
    } cases[] = {
        {"solve", "usage"},
        {"solve --max-states", "--max-states needs a number"},
        {"solve --max-states lots " + Fixture("dial-and-arrow.txt"), "\"lots\""},
        {"solve --max-states 0 " + Fixture("dial-and-arrow.txt"), "positive"},
        {"solve " + Fixture("dial-and-arrow.txt") + " " + Fixture("open-floor.txt"), "one LEVEL"},
        {"solve " + Fixture("no-such-level.txt"), "cannot read"},
        {"solve " + Fixture("wrong-par.feed.xml"), "wrong-par.feed.xml"},
    };
    // Each refusal must give status 2, leave stdout empty and put the reason on stderr. Only a
    // fragment of the message is compared, so the rest of its wording may change.
    for (auto& c : cases) {
        ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    }
}

TEST(CatalogueReportTool, FlagsParsThatAreNotTheMinimum) {
    ToolRun run = RunTool("catalogue report " + Fixture("wrong-par.feed.xml"));
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string header, first, second, third, total;
    // The report is a header, one line for each of the three levels, then the total, so the reads
    // must keep this order.
    std::getline(lines, header), std::getline(lines, first), std::getline(lines, second);
    std::getline(lines, third), std::getline(lines, total);
    EXPECT_NE(first.find("Straight On"), std::string::npos);
    // The stored par is shown only where it differs from the minimum. The first level's is right,
    // so the word must be missing; the second needs 3 moves but stores 1.
    EXPECT_EQ(first.find("stored"), std::string::npos) << first;
    EXPECT_NE(second.find("3 (stored 1)"), std::string::npos) << second;
    EXPECT_NE(third.find("unsolvable"), std::string::npos) << third;
    EXPECT_NE(total.find("total: 3 levels, par 5"), std::string::npos) << total;
    // The two are the second level, with its wrong par, and the third, which has no solution.
    EXPECT_NE(total.find("2 with a wrong or missing par"), std::string::npos) << total;
}

TEST(CatalogueReportTool, ReportsTheShippedCatalogue) {
    // With no file named, the report covers the shipped catalogue.
    ToolRun run = RunTool("catalogue report");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("   1  First Push "), std::string::npos);
    EXPECT_NE(run.out.find("total: 100 levels"), std::string::npos);
    // This passes when the phrase is absent, so it depends on the wording that the test above pins
    // down. Change the phrase in both places, or this check can no longer fail.
    EXPECT_EQ(run.out.find("wrong or missing"), std::string::npos) << "every stored par is the minimum";
}

}  // namespace
}  // namespace pb
