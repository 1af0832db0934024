// pushball-tool play [--json] [--data-dir DIR] LEVEL MOVE...: plays a level headless with the
// game's own components and prints where it ends up. See tools/play/PlayMove.h for the MOVE
// forms.
#include <cstdio>
#include <optional>
#include <vector>

#include "level/LevelInfo.h"
#include "level/LevelParseError.h"
#include "tools/Command.h"
#include "tools/play/LevelPlayer.h"
#include "tools/play/PlayMove.h"

namespace {

constexpr const char* USAGE = "play [--json] [--data-dir DIR] LEVEL MOVE...  play a level headless "
                               "(MOVE: R,C:right|up|left|down, tap:R,C, undo, destroy:R,C)";

int Run(const pb::tool::Args& args) {
    bool json = false;
    std::string dataDir;
    // One index walks options, LEVEL and moves in turn, so options must come before LEVEL. For
    // "--json level.txt 3,4:up" the first loop stops at 1 and the moves start at 2.
    size_t i = 0;
    for (; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--data-dir") {
            // Steps on to the value, and catches the option standing last with nothing after it.
            if (++i == args.size()) return pb::tool::Fail("--data-dir needs a folder");
            dataDir = args[i];
        } else {
            break;
        }
    }
    if (i == args.size()) return pb::tool::Fail(std::string("usage: pushball-tool ") + USAGE);
    std::string text;
    if (!pb::tool::ReadInput(args[i], text)) return 2;
    // Optional because the level has to be built inside the try yet used after it.
    std::optional<pb::LevelInfo> level;
    try {
        level.emplace("Played level", pb::LevelInfo::StringToLevel(text));
    } catch (const pb::LevelParseError& error) {
        return pb::tool::Fail(error.what());
    }

    // Every step is checked before the first is played.
    std::vector<pb::play::PlayMove> moves;
    // No moves at all is allowed: the player is then asked for its outcome straight away.
    for (++i; i < args.size(); ++i) {
        auto move = pb::play::PlayMove::Parse(args[i]);
        if (!move)
            return pb::tool::Fail("MOVE \"" + args[i] + "\" is not one of R,C:DIR (DIR right, up, left or down), "
                                  "tap:R,C, undo or destroy:R,C with R and C from 0 to 7");
        moves.push_back(*move);
    }

    pb::play::LevelPlayer player(*level, dataDir);
    for (const auto& move : moves)
        if (auto error = player.Play(move)) return pb::tool::Fail(*error);
    auto outcome = player.Outcome();
    // Only the JSON form gets a newline added here; the text form is printed just as ToText
    // returns it.
    std::fputs((json ? pb::play::ToJson(outcome) + "\n" : pb::play::ToText(outcome)).c_str(), stdout);
    return 0;
}

const pb::tool::Registration reg{"play", USAGE, &Run};

}  // namespace
