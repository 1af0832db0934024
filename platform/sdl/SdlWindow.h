// The game's one window and its SDL renderer. Created before the other SDL backends, which
// draw into it and read its size.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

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
    // Writes what the back buffer holds now, before it is presented.
    bool SaveBackBufferPng(const std::filesystem::path& file) const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
};

}  // namespace pb
