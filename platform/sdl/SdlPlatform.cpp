#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include "platform/Platform.h"
#include "platform/sdl/SpriteAtlas.h"

namespace pb {

SdlPlatform::SdlPlatform(const SdlWindow::Options& options, const std::filesystem::path& resources)
    : atlas(resources / "sprites"),
      window(options, [this](Vec2 pixels) { atlas.UseScaleFor(SdlRenderer::PixelsPerUnit(pixels)); }),
      renderer(window, resources, atlas),
      input(window),
      audio(resources / "sounds") {
    // The blue ball is the game's face in the task bar, set once its page is drawn from.
    atlas.WantIcon("Ball-Blue");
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
    if (lastFrame_ != 0) {
        double interval = 1.0 / window.RefreshRate();
        double elapsed = double(now - lastFrame_) / double(SDL_GetPerformanceFrequency());
        // Some drivers take the vsync request and present at once: a presented frame far
        // shorter than the interval was not held by the display, so it is paced here too.
        bool heldByDisplay = renderer.presentedLastFrame() && window.vsync() && elapsed > 0.75 * interval;
        double wait = interval - elapsed;
        if (!heldByDisplay && wait > 0.001) {
            SDL_WaitEventTimeout(nullptr, int(wait * 1000));
            now = SDL_GetPerformanceCounter();
        }
    }
    lastFrame_ = now;
}

}  // namespace pb
