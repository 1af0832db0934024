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
    // Waits out the rest of a 60 Hz frame when the display does not (no vsync).
    void PaceFrame();

    SdlWindow window;
    SdlRenderer renderer;
    SdlInput input;
    SdlAudio audio;
    SdlClipboard clipboard;

private:
    uint64_t lastFrame_ = 0;
};

}  // namespace pb
