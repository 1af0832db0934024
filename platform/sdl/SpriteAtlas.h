// The sprite collection at run time: the atlases the build rasterised from assets/sprites, one
// set of pages per scale, found by name. A window draws every picture from the one scale it
// needs (the smallest at least as sharp as its pixels per design unit), so only that scale's
// pages are ever decoded and held; a picture drawn larger than its design size is magnified.
//
// Decoding a page is the slow part of showing the first frame, so the pages of a scale start
// decoding on worker threads as soon as the scale is known (before the window's renderer is
// even made) and the first draw only waits for what is not done yet.
#pragma once

#include <filesystem>
#include <future>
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

    // Reads the atlas index; pages are decoded once a scale is chosen, textures made once a
    // renderer is given.
    explicit SpriteAtlas(const std::filesystem::path& folder);
    SpriteAtlas(SDL_Renderer* renderer, const std::filesystem::path& folder);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    bool loaded() const { return !sprites_.empty(); }
    size_t count() const { return sprites_.size(); }
    bool Has(const std::string& name) const { return sprites_.count(name) > 0; }
    // Size in design units, or {0, 0} when the name is unknown.
    Vec2 DesignSize(const std::string& name) const;

    // Draws from the scale a window of this many pixels per design unit needs. A new scale's
    // pages start decoding at once; the previous scale's pages are let go.
    void UseScaleFor(float pixelsPerUnit);
    float scale() const { return scale_; }
    // The region to draw the named sprite from, at the scale in use (the smallest scale until
    // one is chosen).
    std::optional<Region> Find(const std::string& name);
    // Pages whose pixels are decoded or in memory now (decoding, decoded or uploaded).
    int PagesHeld() const;

    // The window icon: once the page holding this sprite at the scale in use is uploaded, a
    // copy of its pixels, cut while the page is still decoded. TakeIcon hands it over once
    // (the caller frees it with SDL_FreeSurface) and answers null before and after.
    void WantIcon(const std::string& name) { iconName_ = name; }
    SDL_Surface* TakeIcon();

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
        std::future<SDL_Surface*> decoding;  // started ahead of the first draw
        SDL_Texture* texture = nullptr;
        bool tried = false;
    };
    SDL_Texture* TextureOf(int page);
    void Release(Page& page);
    const Entry* EntryAt(const std::string& name, float scale) const;

    SDL_Renderer* renderer_ = nullptr;
    std::vector<Page> pages_;
    std::vector<float> scales_;                          // ascending
    std::map<std::string, std::vector<Entry>> sprites_;  // by name, ascending scale
    float scale_ = 0;                                    // 0 until UseScaleFor
    std::string iconName_;
    SDL_Surface* icon_ = nullptr;
    bool iconTaken_ = false;
};

}  // namespace pb
