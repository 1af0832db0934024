// pushball: the game in a window. See App.h; the options are in AppOptions.h.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = pb::ParseAppOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "pushball: %s (pushball --help lists the options)\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(pb::APP_USAGE, stdout);
        return 0;
    }
    int status = pb::RunApp(*options);
    SDL_Quit();
    return status;
}
