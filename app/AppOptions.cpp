/*
 * Turns the argument list into an AppOptions in one pass from left to right, then checks the
 * options that depend on one another. The first problem ends the parse: a message goes into
 * `error` and nothing is returned. A help request also ends it at once, so arguments after it are
 * not looked at.
 */
#include "app/AppOptions.h"

#include <cstdio>

namespace pb {

const char* const APP_USAGE =
    "usage: pushball [--data-dir DIR] [--resources DIR] [--set key=value]... [--screen NAME]\n"
    "                [--level N] [--shared-level CHECKSUM] [--size WxH] [--frames N [--screenshot FILE.png]]\n"
    "                [--headless]\n"
    "\n"
    "  --data-dir DIR        the private data folder (default $XDG_DATA_HOME/pushball)\n"
    "  --resources DIR       the packaged resources (default share/pushball beside the program)\n"
    "  --set key=value       overrides a build setting of settings.ini\n"
    "  --screen NAME         the first screen, by name (default the splash)\n"
    "  --level N             the catalogue level that screen plays or selects (default 1)\n"
    "  --shared-level CHECKSUM  opens that community level, as its shared link does\n"
    "  --size WxH            the window, in screen points (default 640x960)\n"
    "  --frames N            runs N frames of a fixed 1/60 s and stops\n"
    "  --screenshot FILE.png writes the last of those frames as shown\n"
    "  --headless            no window and no sound\n"
    "  --help                prints this and stops\n";

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current option and moves `i` onto it, so the loop's own
        // step then passes over it: for "--level 5" at index 0, `i` becomes 1 here and 2 on the
        // next turn. What the value looks like is not considered, so "--screen --headless" names a
        // screen "--headless".
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        const std::string* v = nullptr;
        if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        }
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        // Unknown names are turned away before a value is asked for, so a stray last argument is
        // reported as unknown and not as lacking a value. An option that takes a value must be
        // listed here as well as handled below.
        if (a != "--data-dir" && a != "--resources" && a != "--set" && a != "--frames" && a != "--screenshot" &&
            a != "--screen" && a != "--level" && a != "--shared-level" && a != "--size") {
            error = "unknown option " + a;
            return std::nullopt;
        }
        if (!(v = value())) return std::nullopt;
        // Given twice, a plain option keeps its last value, while --set adds to a list in the
        // order given.
        if (a == "--data-dir") o.dataDir = *v;
        if (a == "--resources") o.resources = *v;
        if (a == "--screen") o.screen = *v;
        if (a == "--shared-level") o.sharedLevel = *v;
        if (a == "--screenshot") o.screenshot = *v;
        if (a == "--set") {
            if (v->find('=') == std::string::npos) {
                error = "--set needs key=value";
                return std::nullopt;
            }
            o.settings.push_back(*v);
        }
        if (a == "--level") {
            char end = 0;
            // The extra %c catches trailing characters: "12" converts one item and passes, "12x"
            // converts two and is refused.
            if (std::sscanf(v->c_str(), "%d%c", &o.level, &end) != 1 || o.level <= 0) {
                error = "--level needs a level number from 1";
                return std::nullopt;
            }
        }
        if (a == "--frames") {
            char end = 0;
            if (std::sscanf(v->c_str(), "%d%c", &o.frames, &end) != 1 || o.frames <= 0) {
                error = "--frames needs a positive number";
                return std::nullopt;
            }
        }
        if (a == "--size") {
            char end = 0;
            // Exactly two conversions must succeed: "640" gives one and "640x960p" gives three, so
            // both are refused. Each side may be 64 to 8192, ends included.
            if (std::sscanf(v->c_str(), "%dx%d%c", &o.width, &o.height, &end) != 2 || o.width < 64 || o.height < 64 ||
                o.width > 8192 || o.height > 8192) {
                error = "--size needs WIDTHxHEIGHT";
                return std::nullopt;
            }
        }
    }
    // These checks wait until the loop is done because the options may come in any order. A frame
    // count of 0 here means --frames was not given, since the loop refuses 0 itself.
    if (!o.screenshot.empty() && o.frames == 0) {
        error = "--screenshot needs --frames";
        return std::nullopt;
    }
    if (!o.screenshot.empty() && o.headless) {
        error = "--screenshot needs the window (not --headless)";
        return std::nullopt;
    }
    return o;
}

}  // namespace pb
