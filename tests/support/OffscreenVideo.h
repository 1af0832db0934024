// SDL's offscreen video driver for the life of a test suite: a window drawn off any display, so
// no other program's window can cover the pixels a test reads back. Sound goes to the dummy
// driver.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace pb::test {

class OffscreenVideo {
public:
    OffscreenVideo() {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        saved_ = driver ? driver : "";
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    ~OffscreenVideo() { SDL_setenv("SDL_VIDEODRIVER", saved_.c_str(), 1); }

private:
    std::string saved_;
};

}  // namespace pb::test
