// pushball-tool's commands. Each command lives in tools/commands/NAME.cpp and registers itself:
//
//     static const pb::tool::Registration reg{"checksum", "checksum [FILE|-]  print ...", &Run};
//
// A command returns the process exit status: 0 done, 2 bad input or usage (with one clear
// line on stderr and nothing on stdout).
#pragma once

#include <string>
#include <vector>

namespace pb::tool {

using Args = std::vector<std::string>;
using CommandFn = int (*)(const Args& args);

struct Registration {
    Registration(const char* name, const char* usage, CommandFn run);
};

// Reads FILE, or standard input for "-"; false (with a message on stderr) when it cannot.
bool ReadInput(const std::string& path, std::string& out);
// Prints "pushball-tool: MESSAGE" on stderr and returns 2.
int Fail(const std::string& message);

}  // namespace pb::tool
