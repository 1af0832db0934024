// pushball-tool format [FILE|-]: reads a level text in any layout and prints the form the game
// generates, the one whose digest is the level's identity.
#include <cstdio>

#include "level/LevelInfo.h"
#include "level/LevelParseError.h"
#include "tools/Command.h"

namespace {

int Run(const pb::tool::Args& args) {
    if (args.size() > 1) return pb::tool::Fail("usage: pushball-tool format [FILE|-]");
    std::string text;
    if (!pb::tool::ReadInput(args.empty() ? "-" : args[0], text)) return 2;
    try {
        std::string formatted = pb::LevelInfo::LevelToString(pb::LevelInfo::StringToLevel(text));
        std::fputs(formatted.c_str(), stdout);
        return 0;
    } catch (const pb::LevelParseError& error) {
        return pb::tool::Fail(error.what());
    }
}

const pb::tool::Registration reg{"format", "format [FILE|-]    print a level text in the generated form", &Run};

}  // namespace
