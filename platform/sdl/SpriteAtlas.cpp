#include "platform/sdl/SpriteAtlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace pb {

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, const std::filesystem::path& folder) : renderer_(renderer) {
    std::ifstream in(folder / "atlas.txt");
    if (!in) {
        Log::Error("No sprite atlas in " + folder.string());
        return;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "page") {
            Page page;
            std::string file;
            fields >> page.scale >> file;
            page.file = folder / file;
            pages_.push_back(page);
        } else if (kind == "sprite") {
            std::string name;
            Entry e{};
            fields >> name >> e.page >> e.x >> e.y >> e.w >> e.h >> e.design.x >> e.design.y >> e.slice;
            if (!fields || e.page < 0 || e.page >= int(pages_.size())) continue;
            sprites_[name].push_back(e);
        }
    }
    for (auto& [name, entries] : sprites_)
        std::sort(entries.begin(), entries.end(),
                  [&](const Entry& a, const Entry& b) { return pages_[a.page].scale < pages_[b.page].scale; });
}

SpriteAtlas::~SpriteAtlas() {
    for (auto& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
}

Vec2 SpriteAtlas::DesignSize(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? Vec2{} : it->second.front().design;
}

SDL_Texture* SpriteAtlas::TextureOf(Page& page) {
    if (!page.tried) {
        // Pages load on first use, so a small window never uploads the large scales.
        page.tried = true;
        page.texture = IMG_LoadTexture(renderer_, page.file.string().c_str());
        if (page.texture)
            SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
        else
            Log::Error("Cannot load sprite page " + page.file.string() + ": " + IMG_GetError());
    }
    return page.texture;
}

std::optional<SpriteAtlas::Region> SpriteAtlas::Find(const std::string& name, float pixelsPerUnit) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) return std::nullopt;
    const Entry* chosen = &it->second.back();
    for (auto& e : it->second)
        if (pages_[e.page].scale >= pixelsPerUnit * 0.95f) {
            chosen = &e;
            break;
        }
    Page& page = pages_[chosen->page];
    SDL_Texture* texture = TextureOf(page);
    if (!texture) return std::nullopt;
    // Pictures capped below the page scale (the background) carry their own pixels per unit.
    float scale = chosen->design.x > 0 ? float(chosen->w) / chosen->design.x : page.scale;
    return Region{texture, chosen->x, chosen->y, chosen->w, chosen->h, scale, chosen->design, chosen->slice};
}

}  // namespace pb

namespace pb {

SDL_Surface* SpriteAtlas::CopyPixels(const std::string& name) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) return nullptr;
    const Entry& e = it->second.back();
    SDL_Surface* page = IMG_Load(pages_[e.page].file.string().c_str());
    if (!page) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, e.w, e.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) {
        SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_NONE);
        SDL_Rect from{e.x, e.y, e.w, e.h};
        SDL_BlitSurface(page, &from, out, nullptr);
    }
    SDL_FreeSurface(page);
    return out;
}

}  // namespace pb
