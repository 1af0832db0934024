// pushball-tool format and checksum, run as the designer runs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/level/LevelTestFiles.h"

namespace pb {
namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the tool with stdin from a file (or nothing) and captures both streams.
ToolRun RunTool(const std::string& arguments, const std::string& stdinFile = "/dev/null") {
    auto dir = std::filesystem::temp_directory_path() / ("pushball-tool-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string command = std::string(PUSHBALL_BINARY_DIR) + "/tools/pushball-tool " + arguments + " <" + stdinFile +
                          " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
    int raw = std::system(command.c_str());
    ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir / "out"), Slurp(dir / "err")};
    std::filesystem::remove_all(dir);
    return run;
}

TEST(LevelTool, ChecksumOfAnyLayoutIsTheIdentity) {
    for (const char* layout : {"sample-generated.txt", "sample-one-line.txt", "sample-one-per-line.txt"}) {
        ToolRun run = RunTool("checksum " + test::LevelFixturePath(layout));
        EXPECT_EQ(run.status, 0) << layout;
        EXPECT_EQ(run.out, "f9f04ac3d8e791abfef6a3bd8fb9d37c\n") << layout;
        EXPECT_EQ(run.err, "");
    }
    ToolRun fromStdin = RunTool("checksum -", test::LevelFixturePath("sample-one-line.txt"));
    EXPECT_EQ(fromStdin.out, "f9f04ac3d8e791abfef6a3bd8fb9d37c\n");
}

TEST(LevelTool, FormatPrintsTheGeneratedForm) {
    ToolRun run = RunTool("format", test::LevelFixturePath("sample-one-per-line.txt"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, test::ReadLevelFixture("sample-generated.txt"));
}

TEST(LevelTool, BadInputIsOneLineOnStderrAndStatusTwo) {
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"checksum " + test::LevelFixturePath("short-63.txt"), "pushball-tool: level text has 63 numbers, 64 are needed\n"},
        {"format " + test::LevelFixturePath("short-63.txt"), "pushball-tool: level text has 63 numbers, 64 are needed\n"},
        {"format " + test::LevelFixturePath("bad-piece.txt"),
         "pushball-tool: level text number 20 (\"23O\") is not a whole number\n"},
        {"checksum /nonexistent/level.txt", "pushball-tool: cannot read /nonexistent/level.txt\n"},
        {"checksum a b", "pushball-tool: usage: pushball-tool checksum [FILE|-]\n"},
    };
    for (const auto& c : cases) {
        ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err, c.message) << c.arguments;
    }
}

}  // namespace
}  // namespace pb
