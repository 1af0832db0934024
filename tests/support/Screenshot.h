// A PNG the game wrote, read back for its pixels: colours at pixel and world points of the
// 640 x 960 design fitted to the picture, how many colours it holds, and where dark text lies.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>

#include "platform/Types.h"
#include "tests/support/Rgb.h"

namespace pb::test {

class Screenshot {
public:
    explicit Screenshot(const std::filesystem::path& file) : surface_(IMG_Load(file.string().c_str())) {
        if (surface_) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface_);
            surface_ = rgba;
        }
    }
    ~Screenshot() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // x, y in pixels from the top-left, as the file stores them.
    Rgb At(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // A world point of the showcase: the camera fits the 640 x 960 design to the window.
    Rgb AtWorld(Vec2 world) const {
        float scale = std::min(width() / 640.f, height() / 960.f);
        int x = int(width() / 2.f + world.x * scale);
        int y = int(height() / 2.f - world.y * scale);
        return At(x, y);
    }
    size_t DistinctColours() const {
        std::set<uint32_t> seen;
        for (int y = 0; y < height(); y += 3)
            for (int x = 0; x < width(); x += 3) {
                Rgb c = At(x, y);
                seen.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b));
            }
        return seen.size();
    }

    struct Ink {
        float left = 1e9f, right = -1e9f;  // world x of the outermost inked pixels
        int lines = 0;                      // separate bands of inked rows
    };
    // Where text darker than `limit` (r + g + b) lies inside a world rectangle.
    Ink InkIn(Vec2 centre, Vec2 size, int limit) const {
        float scale = std::min(width() / 640.f, height() / 960.f);
        int x0 = int(width() / 2.f + (centre.x - size.x / 2) * scale), x1 = int(width() / 2.f + (centre.x + size.x / 2) * scale);
        int y0 = int(height() / 2.f - (centre.y + size.y / 2) * scale), y1 = int(height() / 2.f - (centre.y - size.y / 2) * scale);
        Ink ink;
        bool previousRowInked = false;
        for (int y = y0; y < y1; ++y) {
            bool inked = false;
            for (int x = x0; x < x1; ++x) {
                Rgb c = At(x, y);
                if (c.r + c.g + c.b >= limit) continue;
                inked = true;
                float wx = (x - width() / 2.f) / scale;
                ink.left = std::min(ink.left, wx);
                ink.right = std::max(ink.right, wx);
            }
            if (inked && !previousRowInked) ++ink.lines;
            previousRowInked = inked;
        }
        return ink;
    }

private:
    SDL_Surface* surface_;
};

}  // namespace pb::test
