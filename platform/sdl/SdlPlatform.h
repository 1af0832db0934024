// The SDL backends together: the window, its renderer, input and sound. app/ builds one, puts
// it into Platform() and paces its frames; the rest of the game never sees SDL.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SpriteAtlas.h"

namespace pb {

struct PlatformServices;

class SdlPlatform {
public:
    SdlPlatform(const SdlWindow::Options& options, const std::filesystem::path& resources);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool ok() const { return window.ok(); }
    // Fills the window, input, renderer, audio and clipboard facilities.
    void Install(PlatformServices& services);
    // Keeps frames to the display's refresh rate. A frame presented with vsync has waited for
    // the display already; one that drew nothing (nothing moved) or ran without working vsync
    // sleeps out the rest of the refresh interval here, woken at once by input.
    void PaceFrame();

    // Before the window: its pages start decoding while the window's renderer is made.
    SpriteAtlas atlas;
    SdlWindow window;
    SdlRenderer renderer;
    SdlInput input;
    SdlAudio audio;
    SdlClipboard clipboard;

private:
    uint64_t lastFrame_ = 0;
};

}  // namespace pb
