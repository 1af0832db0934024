// pushball-tool checksum [FILE|-]: the level's identity, the digest of its generated text form,
// so any spacing of the same 64 numbers gives the same answer.
#include <cstdio>

#include "level/LevelInfo.h"
#include "level/LevelParseError.h"
#include "level/Md5.h"
#include "tools/Command.h"

namespace {

int Run(const pb::tool::Args& args) {
    if (args.size() > 1) return pb::tool::Fail("usage: pushball-tool checksum [FILE|-]");
    std::string text;
    if (!pb::tool::ReadInput(args.empty() ? "-" : args[0], text)) return 2;
    try {
        auto grid = pb::LevelInfo::StringToLevel(text);
        std::printf("%s\n", pb::Md5::Md5Sum(pb::LevelInfo::LevelToString(grid)).c_str());
        return 0;
    } catch (const pb::LevelParseError& error) {
        return pb::tool::Fail(error.what());
    }
}

const pb::tool::Registration reg{"checksum", "checksum [FILE|-]  print a level's 32-digit identity", &Run};

}  // namespace
