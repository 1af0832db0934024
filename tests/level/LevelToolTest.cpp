// pushball-tool format and checksum, run as the designer runs them.
#include <gtest/gtest.h>

#include "tests/level/LevelTestFiles.h"
#include "tests/support/ToolRun.h"

namespace pb {
namespace {

using test::RunTool;
using test::ToolRun;

TEST(LevelTool, ChecksumOfAnyLayoutIsTheIdentity) {
    for (const char* layout : {"sample-generated.txt", "sample-one-line.txt", "sample-one-per-line.txt"}) {
        // The file goes to the tool as it lies on disk; equal output for the three layouts means
        // the tool reads the grid and hashes its generated form, not the raw bytes.
        ToolRun run = RunTool("checksum " + test::LevelFixturePath(layout));
        EXPECT_EQ(run.status, 0) << layout;
        EXPECT_EQ(run.out, "f9f04ac3d8e791abfef6a3bd8fb9d37c\n") << layout;
        EXPECT_EQ(run.err, "");
    }
    // A dash in place of the file name makes the tool read standard input, which RunTool fills
    // from its second argument.
    ToolRun fromStdin = RunTool("checksum -", test::LevelFixturePath("sample-one-line.txt"));
    EXPECT_EQ(fromStdin.out, "f9f04ac3d8e791abfef6a3bd8fb9d37c\n");
}

TEST(LevelTool, FormatPrintsTheGeneratedForm) {
    // With no file argument at all, format reads standard input too.
    ToolRun run = RunTool("format", test::LevelFixturePath("sample-one-per-line.txt"));
    EXPECT_EQ(run.status, 0);
    // The whole output is compared, so the tool may add nothing, not even a final newline of its
    // own.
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
        // Status 2 with empty standard output means that a script capturing the result never takes
        // an error text for a checksum or a level.
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err, c.message) << c.arguments;
    }
}

}  // namespace
}  // namespace pb
