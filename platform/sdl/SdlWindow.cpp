/*
 * Starts SDL video, then makes the window and its renderer; a failure at any of these steps is
 * logged and leaves renderer_ null, which ok() reports. The size queries fall back to usable
 * values when there is no window or renderer. Reading pixels back works on the frame being drawn,
 * so it belongs between drawing and presenting.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "platform/Log.h"

namespace pb {

SdlWindow::SdlWindow(const Options& options, const std::function<void(Vec2 pixels)>& beforeRenderer) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL video could not start: ") + SDL_GetError());
        return;
    }
    // Smooth scaling for sprites drawn between atlas scales.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("No window: ") + SDL_GetError());
        return;
    }
    if (beforeRenderer) {
        // A 640 x 960 window may be 1280 x 1920 pixels on a high-DPI screen, and the callback
        // needs the latter.
        int w = options.width, h = options.height;
        SDL_GetWindowSizeInPixels(window_, &w, &h);
        beforeRenderer({float(w), float(h)});
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_) {
        // Means only that SDL made a renderer with vsync requested; SdlPlatform::PaceFrame still
        // measures whether frames are really held.
        vsync_ = true;
    } else {
        // Virtual displays and the offscreen driver may have no accelerated renderer.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::Error(std::string("No renderer: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    IMG_Init(IMG_INIT_PNG);
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Without a renderer this is 640 x 960, never zero.
Vec2 SdlWindow::DrawableSize() const {
    int w = 640, h = 960;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

Vec2 SdlWindow::PixelsPerPoint() const {
    int w = 1, h = 1;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    Vec2 d = DrawableSize();
    // A 1280 pixel drawable over a 640 point window gives 2. A zero-sized window gives 1 instead
    // of a division by zero.
    return {w > 0 ? d.x / float(w) : 1.f, h > 0 ? d.y / float(h) : 1.f};
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // An unknown display index falls back to the first display. The result is always positive, so
    // PaceFrame can divide by it.
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

bool SdlWindow::ReadBackBuffer(std::vector<uint8_t>& rgba) const {
    if (!renderer_) return false;
    Vec2 size = DrawableSize();
    int w = int(size.x), h = int(size.y);
    // Four bytes a pixel with no padding between rows, matching the pitch of w * 4 below.
    rgba.resize(size_t(w) * size_t(h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        Log::Error(std::string("Reading the window's pixels failed: ") + SDL_GetError());
        return false;
    }
    // Blending can leave other alpha values in the buffer, which would show as holes in a saved
    // picture.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

bool SdlWindow::SaveBackBufferPng(const std::filesystem::path& file) const {
    std::vector<uint8_t> rgba;
    if (!ReadBackBuffer(rgba)) return false;
    Vec2 size = DrawableSize();
    // The surface borrows the pixels of rgba instead of copying them, so rgba must stay alive and
    // unresized until the surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), int(size.x), int(size.y), 32, int(size.x) * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    // A surface that could not be made counts as a failed save and takes the same log line.
    bool ok = surface && IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace pb
