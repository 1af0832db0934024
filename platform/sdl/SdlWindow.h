// The game's one window and its SDL renderer. Created before the other SDL backends, which
// draw into it and read its size.
#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "platform/Types.h"

struct SDL_Window;
struct SDL_Renderer;

namespace pb {

class SdlWindow {
public:
    struct Options {
        int width = 640;  // window size in screen points; portrait like a phone
        int height = 960;
        std::string title = "pushball";
    };
    // beforeRenderer, when given, is called with the window's size in pixels once the window
    // exists and before its renderer is made (tens of milliseconds with OpenGL), so work that
    // needs only the size can start meanwhile.
    explicit SdlWindow(const Options& options, const std::function<void(Vec2 pixels)>& beforeRenderer = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }

    // Size of the drawable in pixels: larger than the window on high-DPI screens.
    Vec2 DrawableSize() const;
    // Drawable pixels per window point (mouse positions come in points).
    Vec2 PixelsPerPoint() const;
    // The display's refresh rate in frames a second (60 when it does not say).
    int RefreshRate() const;
    // What the back buffer holds now, before it is presented: RGBA bytes, rows from the top,
    // every pixel opaque (the screen has no transparency).
    bool ReadBackBuffer(std::vector<uint8_t>& rgba) const;
    // The same, written as a PNG file.
    bool SaveBackBufferPng(const std::filesystem::path& file) const;
    // The window's picture was lost or is stale (shown again, uncovered, resized): the next
    // frame must be drawn even if it shows nothing new.
    void RequestRedraw() { redraw_ = true; }
    bool TakeRedrawRequest() { return std::exchange(redraw_, false); }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool redraw_ = true;
};

}  // namespace pb
