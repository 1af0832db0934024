#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include "platform/Platform.h"
#include "platform/sdl/SpriteAtlas.h"

namespace pb {

SdlPlatform::SdlPlatform(const SdlWindow::Options& options, const std::filesystem::path& resources)
    : window(options), renderer(window, resources), input(window), audio(resources / "sounds") {
    // The blue ball is the game's face in the task bar.
    if (SDL_Surface* icon = window.ok() ? renderer.atlas().CopyPixels("Ball-Blue") : nullptr) {
        SDL_SetWindowIcon(window.window(), icon);
        SDL_FreeSurface(icon);
    }
}

SdlPlatform::~SdlPlatform() {
    auto& p = Platform();
    if (p.renderer == &renderer) p.renderer = nullptr;
    if (p.input == &input) p.input = nullptr;
    if (p.audio == &audio) p.audio = nullptr;
    if (p.clipboard == &clipboard) p.clipboard = nullptr;
}

void SdlPlatform::Install(PlatformServices& services) {
    services.renderer = &renderer;
    services.input = &input;
    services.audio = &audio;
    services.clipboard = &clipboard;
}

void SdlPlatform::PaceFrame() {
    uint64_t now = SDL_GetPerformanceCounter();
    if (!window.vsync() && lastFrame_ != 0) {
        double elapsed = double(now - lastFrame_) / double(SDL_GetPerformanceFrequency());
        double wait = 1.0 / 60.0 - elapsed;
        if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
        now = SDL_GetPerformanceCounter();
    }
    lastFrame_ = now;
}

}  // namespace pb
