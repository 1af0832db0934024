/*
 * Reads the atlas list and keeps the pages of one scale ready for drawing. UseScaleFor picks the
 * scale and starts decoding its pages; Find then looks up a sprite's entry at that scale and has
 * TextureOf turn the decoded page into a texture on first use. Only decoding leaves the calling
 * thread, while textures are made where Find is called. A page's future, texture and tried flag
 * together tell how far it has got.
 */
#include "platform/sdl/SpriteAtlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace pb {

namespace {
// A web page has no threads to decode on: there a page is decoded when it is first drawn.
#ifdef __EMSCRIPTEN__
constexpr auto DECODE_AHEAD = std::launch::deferred;
#else
// Decoding starts at once on another thread, and the drawing side waits only if it needs the page
// before it is done.
constexpr auto DECODE_AHEAD = std::launch::async;
#endif
}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, const std::filesystem::path& folder) : SpriteAtlas(folder) {
    renderer_ = renderer;
}

SpriteAtlas::SpriteAtlas(const std::filesystem::path& folder) {
    std::ifstream in(folder / "atlas.txt");
    if (!in) {
        Log::Error("No sprite atlas in " + folder.string());
        return;
    }
    std::string line;
    // Pages are numbered from 0 in the order listed and sprites refer to those numbers, so a page
    // must stand before its sprites. Lines of other kinds are ignored.
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "page") {
            Page page;
            std::string file;
            fields >> page.scale >> file;
            page.file = folder / file;
            pages_.push_back(std::move(page));
        } else if (kind == "sprite") {
            std::string name;
            Entry e{};
            fields >> name >> e.page >> e.x >> e.y >> e.w >> e.h >> e.design.x >> e.design.y >> e.slice;
            // Drops incomplete lines and unknown pages, which lets the rest of the class index
            // pages_ by e.page without checking.
            if (!fields || e.page < 0 || e.page >= int(pages_.size())) continue;
            sprites_[name].push_back(e);
        }
    }
    for (const auto& page : pages_)
        if (std::find(scales_.begin(), scales_.end(), page.scale) == scales_.end()) scales_.push_back(page.scale);
    std::sort(scales_.begin(), scales_.end());
    // Sorted from the smallest scale up, so front() in DesignSize is the entry of the smallest
    // scale.
    for (auto& [name, entries] : sprites_)
        std::sort(entries.begin(), entries.end(),
                  [&](const Entry& a, const Entry& b) { return pages_[a.page].scale < pages_[b.page].scale; });
}

SpriteAtlas::~SpriteAtlas() {
    for (auto& page : pages_) Release(page);
    if (icon_) SDL_FreeSurface(icon_);
}

void SpriteAtlas::Release(Page& page) {
    // get() waits for a decode still under way and hands over its surface, which has no other
    // owner.
    if (page.decoding.valid())
        if (SDL_Surface* decoded = page.decoding.get()) SDL_FreeSurface(decoded);
    if (page.texture) SDL_DestroyTexture(page.texture);
    page.texture = nullptr;
    // Lets the page load again if its scale is chosen later.
    page.tried = false;
}

Vec2 SpriteAtlas::DesignSize(const std::string& name) const {
    auto it = sprites_.find(name);
    // An unknown name gives a zero size, which the renderer takes as a missing sprite.
    return it == sprites_.end() ? Vec2{} : it->second.front().design;
}

void SpriteAtlas::UseScaleFor(float pixelsPerUnit) {
    if (scales_.empty()) return;
    // The smallest scale at least as sharp as the window (a twentieth less passes: 1080 x 1920
    // is 1.6875 units, drawn from the scale 2 pages, while a 640-wide window stays on scale 1).
    float chosen = scales_.back();
    // With scales 1 and 2, 1.05 pixels per unit asks for 0.9975 and stays on 1, while 1.1 asks for
    // 1.045 and takes 2. Beyond the largest scale, the largest is used.
    for (float s : scales_)
        if (s >= pixelsPerUnit * 0.95f) {
            chosen = s;
            break;
        }
    // The renderer calls this every frame, so an unchanged scale must cost nothing.
    if (chosen == scale_) return;
    scale_ = chosen;
    // The decoder has no main-loop state; starting it before the threads keeps its one-time
    // set-up off them.
    IMG_Init(IMG_INIT_PNG);
    for (auto& page : pages_) {
        // Only the chosen scale stays in memory.
        if (page.scale != scale_) {
            Release(page);
            continue;
        }
        if (page.tried || page.decoding.valid()) continue;
        std::string file = page.file.string();
        // The path is captured by value because the task can outlive this loop step.
        page.decoding = std::async(DECODE_AHEAD, [file] { return IMG_Load(file.c_str()); });
    }
}

int SpriteAtlas::PagesHeld() const {
    int held = 0;
    for (const auto& page : pages_) held += page.texture || page.decoding.valid();
    return held;
}

const SpriteAtlas::Entry* SpriteAtlas::EntryAt(const std::string& name, float scale) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) return nullptr;
    // Exact comparison works because scales are copied from the pages, never computed. A sprite
    // with no entry at this scale gives null, with no fallback to another.
    for (const auto& e : it->second)
        if (pages_[e.page].scale == scale) return &e;
    return nullptr;
}

SDL_Texture* SpriteAtlas::TextureOf(int index) {
    Page& page = pages_[index];
    if (page.tried) return page.texture;
    // Set before loading, so a page that fails is logged once and not tried again on each draw.
    page.tried = true;
    // get() empties the future. Without one, as when Find runs before any UseScaleFor, the page is
    // loaded here and now.
    SDL_Surface* pixels = page.decoding.valid() ? page.decoding.get() : IMG_Load(page.file.string().c_str());
    if (!pixels) {
        Log::Error("Cannot load sprite page " + page.file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    if (renderer_) {
        page.texture = SDL_CreateTextureFromSurface(renderer_, pixels);
        if (page.texture) SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    }
    // The icon is cut from the pixels already decoded for drawing, not from a page of its own.
    const Entry* icon = iconName_.empty() || icon_ || iconTaken_ ? nullptr : EntryAt(iconName_, page.scale);
    if (icon && icon->page == index) {
        icon_ = SDL_CreateRGBSurfaceWithFormat(0, icon->w, icon->h, 32, SDL_PIXELFORMAT_RGBA32);
        if (icon_) {
            // Copies the pixels with their alpha as they are; blending onto the empty icon would
            // alter its soft edges.
            SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
            SDL_Rect from{icon->x, icon->y, icon->w, icon->h};
            SDL_BlitSurface(pixels, &from, icon_, nullptr);
        }
    }
    SDL_FreeSurface(pixels);
    return page.texture;
}

// The caller owns the surface and must free it. The flag keeps the icon from being cut again when
// pages reload at another scale.
SDL_Surface* SpriteAtlas::TakeIcon() {
    SDL_Surface* icon = icon_;
    icon_ = nullptr;
    if (icon) iconTaken_ = true;
    return icon;
}

std::optional<SpriteAtlas::Region> SpriteAtlas::Find(const std::string& name) {
    if (scales_.empty()) return std::nullopt;
    // Until a scale is chosen, the smallest one is used.
    const Entry* chosen = EntryAt(name, scale_ > 0 ? scale_ : scales_.front());
    if (!chosen) return std::nullopt;
    SDL_Texture* texture = TextureOf(chosen->page);
    if (!texture) return std::nullopt;
    // Pictures capped below the page scale (the background) carry their own pixels per unit.
    float scale = chosen->design.x > 0 ? float(chosen->w) / chosen->design.x : pages_[chosen->page].scale;
    return Region{texture, chosen->x, chosen->y, chosen->w, chosen->h, scale, chosen->design, chosen->slice};
}

}  // namespace pb
