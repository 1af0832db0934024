// pushball-tool play, run as a level designer runs it: a known solution of a fixture level
// (rotatable taps, a red twin, directional carries) replayed to the win, the readable and JSON
// forms, the data folder, and the answers to bad steps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/support/ToolRun.h"

namespace pb {
namespace {

using test::RunTool;
using test::ToolRun;

// The tests run the tool's play command through RunTool with one command string, then check the
// exit status, standard output and standard error it returns. Steps name cells as row,column
// counted from 0 and are replayed in order on the fixture level. A good run gives status 0 and a
// board as JSON or text; a bad step gives status 2 and a single error line.
const std::string kLevel = std::string(PUSHBALL_TEST_DATA) + "/play/twins-and-arrows.txt";
// Three taps turn the rotatable cell from up to right; moving the upper red ball left sends
// its twin right onto the downward cell, which carries it on.
const std::string kSolution =
    "tap:6,3 tap:6,3 tap:6,3 0,0:right 0,1:right 0,2:right 2,1:left 5,3:down 6,4:right 6,5:up 5,5:up";

// The solution has eleven steps but counts 8 moves, because the three taps are free. The lower red
// ball shows the carries: it is sent right onto 4,3, carried down to 5,3, moved down onto 6,3,
// carried right to 6,4, then goes to 6,5, 5,5 and 4,5.
TEST(PlayTool, AKnownSolutionWinsAndTheJsonDescribesTheFinalBoard) {
    ToolRun run = RunTool("play --json " + kLevel + " " + kSolution);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    auto expected = nlohmann::json::parse(R"({
        "moves": 8, "won": true, "score": 12000,
        "balls": [
            {"colour": "white", "row": 0, "col": 3},
            {"colour": "red", "symbol": 0, "row": 2, "col": 0},
            {"colour": "red", "symbol": 0, "row": 4, "col": 5},
            {"colour": "black", "row": 6, "col": 1}],
        "directions": [
            {"row": 4, "col": 3, "direction": "down"},
            {"row": 6, "col": 3, "direction": "right"}]})");
    // Comparing parsed values ignores spacing and key order, but the balls and directions must
    // still come in this order.
    EXPECT_EQ(nlohmann::json::parse(run.out), expected);
}

// Two moves and an undo make 3, while the white ball is back at column 1. Without taps the
// rotatable cell still points up. Here the level's place on the command line holds "-" and its
// path goes to RunTool separately.
TEST(PlayTool, StopsShortOfTheWinWithScoreZeroAndUndoCountsAsAMove) {
    ToolRun run = RunTool("play --json - 0,0:right 0,1:right undo", kLevel);
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = nlohmann::json::parse(run.out);
    EXPECT_EQ(out["moves"], 3);
    EXPECT_EQ(out["won"], false);
    EXPECT_EQ(out["score"], 0);
    EXPECT_EQ(out["balls"][0], nlohmann::json::parse(R"({"colour": "white", "row": 0, "col": 1})"));
    EXPECT_EQ(out["directions"][1]["direction"], "up");
}

// The summary comes first and the board's top row second. Each cell is a space and a symbol, so
// the W in fourth place is column 3.
TEST(PlayTool, TheReadableFormDrawsTheBoard) {
    ToolRun run = RunTool("play " + kLevel + " " + kSolution);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string summary, top;
    std::getline(lines, summary);
    std::getline(lines, top);
    EXPECT_EQ(summary, "won after 8 moves, score 12000");
    EXPECT_EQ(top, " . . . W . . . .");
    EXPECT_NE(run.out.find("directional cell at row 6, column 3 points right"), std::string::npos);
}

TEST(PlayTool, TheDestroyerRemovesABlackBallAndTheResultGoesToTheDataFolder) {
    // The process id keeps runs at the same time apart, and the folder is emptied first in case an
    // older run left one with the same name.
    auto data = std::filesystem::temp_directory_path() / ("pushball-play-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    ToolRun run = RunTool("play --json --data-dir " + data.string() + " " + kLevel + " destroy:6,1 " + kSolution);
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = nlohmann::json::parse(run.out);
    EXPECT_EQ(out["won"], true);
    // The full solution ends with four balls; destroying the black one at 6,1 leaves three.
    EXPECT_EQ(out["balls"].size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(data / "preferences.sqlite"));
    EXPECT_NE(test::ReadFile(data / "usage.jsonl").find("\"level_complete\""), std::string::npos);
    std::filesystem::remove_all(data);
}

TEST(PlayTool, ABadStepIsOneLineNamingItAndStatusTwo) {
    struct Case {
        std::string steps;
        std::string message;
    } cases[] = {
        {"0,0:sideways", "MOVE \"0,0:sideways\" is not one of"},
        {"0,0:right 9,0:up", "MOVE \"9,0:up\" is not one of"},
        {"tap", "MOVE \"tap\" is not one of"},
        {"0,0", "MOVE \"0,0\" is not one of"},
        {"1,1:up", "MOVE \"1,1:up\": no ball on row 1, column 1"},
        {"0,0:right 0,0:right", "MOVE \"0,0:right\": no ball on row 0, column 0"},
        {"tap:0,4", "MOVE \"tap:0,4\": no cell on row 0, column 4"},
        {"destroy:0,1", "MOVE \"destroy:0,1\": no ball on row 0, column 1"},
    };
    // Output must stay empty even when an earlier step was good. In "0,0:right 0,0:right" the
    // first step moves the ball to 0,1, so the second finds no ball at 0,0.
    for (const Case& c : cases) {
        ToolRun run = RunTool("play " + kLevel + " " + c.steps);
        EXPECT_EQ(run.status, 2) << c.steps;
        EXPECT_EQ(run.out, "") << c.steps;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.steps << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.steps;
    }
    // With no level at all the answer is the usage text, under the same status 2.
    ToolRun noLevel = RunTool("play --json");
    EXPECT_EQ(noLevel.status, 2);
    EXPECT_NE(noLevel.err.find("usage: pushball-tool play"), std::string::npos);
}

}  // namespace
}  // namespace pb
