// The three programs' command lines as a maintainer meets them: --help prints the usage on
// standard output and succeeds; an unknown option is refused with one line on standard error
// and status 2, and nothing on standard output.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/ToolRun.h"

namespace pb {
namespace {

struct Program {
    const char* path;  // under the build folder
    const char* name;
};
const Program PROGRAMS[] = {
    {"app/pushball", "pushball"},
    {"tools/pushball-tool", "pushball-tool"},
    {"server/pushball-server", "pushball-server"},
};

TEST(CommandLine, HelpPrintsTheUsageOnStandardOutput) {
    for (const auto& program : PROGRAMS) {
        SCOPED_TRACE(program.name);
        for (const char* help : {"--help", "-h"}) {
            test::ToolRun run = test::RunBuiltProgram(program.path, help);
            EXPECT_EQ(run.status, 0) << help;
            EXPECT_EQ(run.out.rfind(std::string("usage: ") + program.name + " ", 0), 0u) << run.out;
            EXPECT_EQ(run.err, "") << help;
        }
    }
}

TEST(CommandLine, AnUnknownOptionIsOneLineOnStandardError) {
    for (const auto& program : PROGRAMS) {
        SCOPED_TRACE(program.name);
        test::ToolRun run = test::RunBuiltProgram(program.path, "--no-such-option");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind(std::string(program.name) + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("--no-such-option"), std::string::npos) << run.err;
    }
}

TEST(CommandLine, EachToolCommandExplainsItself) {
    test::ToolRun run = test::RunBuiltProgram("tools/pushball-tool", "play --help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: pushball-tool play ", 0), 0u) << run.out;
    test::ToolRun unknown = test::RunBuiltProgram("tools/pushball-tool", "frobnicate");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(std::count(unknown.err.begin(), unknown.err.end(), '\n'), 1) << unknown.err;
}

}  // namespace
}  // namespace pb
