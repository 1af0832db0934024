// The sprite collection at run time: the atlases the build rasterised from assets/sprites, one
// set of pages per scale, found by name. Each picture is drawn from the smallest scale that is
// at least as sharp as the screen needs, so sprites stay crisp on large windows and small
// windows do not minify big textures.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace pb {

class SpriteAtlas {
public:
    struct Region {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, w = 0, h = 0;  // pixels in the page
        float scale = 1;                 // page pixels per design unit
        Vec2 design;                     // size in design units
        float slice = 0;                 // nine-slice border in design units; 0 = stretch
    };

    SpriteAtlas(SDL_Renderer* renderer, const std::filesystem::path& folder);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    bool loaded() const { return !sprites_.empty(); }
    size_t count() const { return sprites_.size(); }
    bool Has(const std::string& name) const { return sprites_.count(name) > 0; }
    // Size in design units, or {0, 0} when the name is unknown.
    Vec2 DesignSize(const std::string& name) const;
    // The region to draw the named sprite from at pixelsPerUnit screen pixels per design unit.
    std::optional<Region> Find(const std::string& name, float pixelsPerUnit);
    // A copy of the sprite's pixels at the largest scale (for the window icon); the caller
    // frees it with SDL_FreeSurface. Null when the name or its page is missing.
    SDL_Surface* CopyPixels(const std::string& name) const;

private:
    struct Entry {
        int page;
        int x, y, w, h;
        Vec2 design;
        float slice;
    };
    struct Page {
        float scale;
        std::filesystem::path file;
        SDL_Texture* texture = nullptr;
        bool tried = false;
    };
    SDL_Texture* TextureOf(Page& page);

    SDL_Renderer* renderer_;
    std::vector<Page> pages_;
    std::map<std::string, std::vector<Entry>> sprites_;  // by name, ascending scale
};

}  // namespace pb
