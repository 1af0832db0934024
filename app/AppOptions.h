// The program's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pb {

struct AppOptions {
    std::filesystem::path dataDir;      // --data-dir DIR
    std::filesystem::path resources;    // --resources DIR
    std::vector<std::string> settings;  // --set key=value, in order
    int frames = 0;                     // --frames N: run N frames and stop (0: until closed)
    std::filesystem::path screenshot;   // --screenshot FILE.png: the last frame, as shown
    std::string screen;                 // --screen NAME: the first screen
    int level = 0;                      // --level N: the catalogue level to open or select, from 1
    std::string sharedLevel;            // --shared-level CHECKSUM: opens that community level
    bool headless = false;              // --headless: no window, no sound
    int width = 640, height = 960;      // --size WxH: the window, in screen points
    bool help = false;                  // --help: print the usage and stop
};

// The options, or nothing after writing the problem to `error`.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);
extern const char* const APP_USAGE;

}  // namespace pb
