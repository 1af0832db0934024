// Running the built pushball-tool as a designer does, and reading back what it wrote: the
// tool tests of every area share one way to do it.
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

// Runs the tool with stdin from a file (or nothing) and captures both streams.
inline ToolRun RunTool(const std::string& arguments, const std::string& stdinFile = "/dev/null") {
    auto dir = std::filesystem::temp_directory_path() / ("pushball-tool-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string command = std::string(PUSHBALL_BINARY_DIR) + "/tools/pushball-tool " + arguments + " <" + stdinFile +
                          " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
    int raw = std::system(command.c_str());
    ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / "out"), ReadFile(dir / "err")};
    std::filesystem::remove_all(dir);
    return run;
}

}  // namespace pb::test
