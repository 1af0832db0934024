// Running a built program as a designer or a maintainer does, and reading back what it wrote:
// the program tests of every area share one way to do it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/ReadFile.h"

namespace pb::test {

struct ToolRun {
    int status;
    std::string out, err;
};

// Runs a program of the build (its path under the build folder, as "tools/pushball-tool") with
// stdin from a file (or nothing) and captures both streams.
inline ToolRun RunBuiltProgram(const std::string& program, const std::string& arguments,
                               const std::string& stdinFile = "/dev/null") {
    auto dir = std::filesystem::temp_directory_path() / ("pushball-program-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string command = std::string(PUSHBALL_BINARY_DIR) + "/" + program + " " + arguments + " <" + stdinFile +
                          " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
    int raw = std::system(command.c_str());
    ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / "out"), ReadFile(dir / "err")};
    std::filesystem::remove_all(dir);
    return run;
}

inline ToolRun RunTool(const std::string& arguments, const std::string& stdinFile = "/dev/null") {
    return RunBuiltProgram("tools/pushball-tool", arguments, stdinFile);
}

}  // namespace pb::test
