// pushball-tool: level and catalogue tools for designers, and the machinery tests drive.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

#include "platform/Log.h"
#include "tools/Command.h"

namespace pb::tool {
namespace {
struct Entry {
    const char* usage;
    CommandFn run;
};
// Built on the first call, so a Registration constructed during static initialisation finds the
// table ready whatever order the source files initialise in.
std::map<std::string, Entry>& Commands() {
    static std::map<std::string, Entry> commands;
    return commands;
}
}  // namespace

// A second registration under the same name replaces the first. The usage pointer is stored as it
// is, so its text must live as long as the table.
Registration::Registration(const char* name, const char* usage, CommandFn run) { Commands()[name] = {usage, run}; }

// When the file cannot be opened, the message is already on stderr and out keeps its old contents.
bool ReadInput(const std::string& path, std::string& out) {
    if (path == "-") {
        out.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "pushball-tool: cannot read %s\n", path.c_str());
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "pushball-tool: %s\n", message.c_str());
    return 2;
}

}  // namespace pb::tool

int main(int argc, char** argv) {
    using namespace pb::tool;
    // Tool output is the command's own; the game's log lines stay out of stdout and stderr.
    pb::Log::SetEcho(false);
    auto isHelp = [](const std::string& a) { return a == "--help" || a == "-h"; };
    auto usage = [](FILE* to) {
        std::fprintf(to, "usage: pushball-tool COMMAND [ARGS]   (pushball-tool COMMAND --help for one)\n");
        for (auto& [name, entry] : Commands()) std::fprintf(to, "  %s\n", entry.usage);
    };
    if (argc < 2) {
        usage(stderr);
        return 2;
    }
    std::string name = argv[1];
    if (isHelp(name) || name == "help") {
        usage(stdout);
        return 0;
    }
    // Looked up with find because operator[] would insert an entry with a null run for an unknown
    // name.
    auto it = Commands().find(name);
    if (it == Commands().end()) {
        const char* what = name.rfind('-', 0) == 0 ? "option" : "command";
        return Fail(std::string("unknown ") + what + " \"" + name + "\" (pushball-tool --help lists the commands)");
    }
    Args args(argv + 2, argv + argc);
    // Help wins wherever it stands among the arguments, so the command itself does not run then.
    if (std::any_of(args.begin(), args.end(), isHelp)) {
        std::printf("usage: pushball-tool %s\n", it->second.usage);
        return 0;
    }
    return it->second.run(args);
}
