/*
 * Records a frame as a list of commands and paints it in one go. BeginFrame fixes the output size
 * and atlas scale, the Draw calls only append to frame_, and EndFrame compares that list with
 * shown_ before it paints, presents and swaps the two. Positions arrive with y up and are flipped
 * against output_.y while painting. The atlas is shared with its owner and must outlive the
 * renderer.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/Log.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextRenderer.h"

namespace pb {

namespace {

// Clamps first, so out-of-range colours can't wrap; adding 0.5 rounds to nearest: 0.5 gives 128
// and 1 gives 255.
Uint8 Channel(float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// The design size the engine lays out; text markup sizes use the same pixels per unit.
constexpr float DESIGN_WIDTH = 640, DESIGN_HEIGHT = 960;

}  // namespace

// Leaves its renderer member null when there is nothing to clip, so the destructor then resets
// nothing.
SdlRenderer::ClipScope::ClipScope(SDL_Renderer* r, const DrawCommon& draw, float outputHeight) {
    if (!r || !draw.Clipped()) return;
    renderer = r;
    // Rounds outwards so that partly covered pixels are kept. In a 960 high output, a clip at y
    // 100.5 with height 200 runs from row 659 to row 860.
    int left = int(std::floor(draw.clip.x)), right = int(std::ceil(draw.clip.x + draw.clip.w));
    int top = int(std::floor(outputHeight - draw.clip.y - draw.clip.h)), bottom = int(std::ceil(outputHeight - draw.clip.y));
    SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(r, &rect);
}

SdlRenderer::ClipScope::~ClipScope() {
    // Turns clipping off altogether instead of restoring an earlier clip, so these guards can't be
    // nested.
    if (renderer) SDL_RenderSetClipRect(renderer, nullptr);
}

SdlRenderer::SdlRenderer(SdlWindow& window, const std::filesystem::path& resources, SpriteAtlas& atlas)
    : window_(window), atlas_(atlas) {
    // The atlas may be built before the window, so it gets its renderer only here, before anything
    // is drawn from it.
    atlas_.SetRenderer(window.renderer());
    text_ = std::make_unique<TextRenderer>(window.renderer(), resources / "fonts", atlas_);
    output_ = window.DrawableSize();
}

// The tighter side decides: 1280 x 960 gives min(2, 1) = 1, so the whole design fits.
float SdlRenderer::PixelsPerUnit(Vec2 drawable) { return std::min(drawable.x / DESIGN_WIDTH, drawable.y / DESIGN_HEIGHT); }

SdlRenderer::~SdlRenderer() = default;

bool SdlRenderer::hasSprites() const { return atlas_.loaded(); }

Vec2 SdlRenderer::OutputSize() const { return window_.ok() ? window_.DrawableSize() : Vec2{640, 960}; }

Vec2 SdlRenderer::SpriteSize(const std::string& name) const { return atlas_.DesignSize(name); }

void SdlRenderer::BeginFrame() {
    output_ = OutputSize();
    // Cheap when the scale stays the same; after a resize it may switch the atlas to other pages.
    atlas_.UseScaleFor(PixelsPerUnit(output_));
    frame_.clear();
}

void SdlRenderer::DrawSprite(const SpriteDraw& draw) { frame_.emplace_back(draw); }

void SdlRenderer::DrawText(const TextDraw& draw) { frame_.emplace_back(draw); }

void SdlRenderer::Paint(const SpriteDraw& draw) {
    SDL_Renderer* r = window_.renderer();
    // Invisible sprites leave before the lookup, so they neither load a page nor get reported as
    // missing.
    if (!r || draw.color.a <= 0 || draw.size.x < 0.5f || draw.size.y < 0.5f) return;
    Vec2 design = atlas_.DesignSize(draw.sprite);
    if (design.x <= 0) {
        // Each name is logged once and at most 20 in all, since a missing sprite would otherwise
        // be logged on every painted frame.
        if (missingReported_ < 20) {
            static std::set<std::string> reported;
            if (reported.insert(draw.sprite).second) {
                Log::Error("No sprite named \"" + draw.sprite + "\"");
                ++missingReported_;
            }
        }
        return;
    }
    // Pixels per design unit for the border, from the less stretched side: a 100 x 50 sprite drawn
    // at 300 x 100 gives min(3, 2) = 2, so a slice of 10 becomes 20 pixels.
    float uniform = std::min(draw.size.x / design.x, draw.size.y / design.y);
    auto region = atlas_.Find(draw.sprite);
    if (!region) return;
    // Colour and alpha stay on the texture, which the sprites of a page share, so they are set for
    // every draw.
    SDL_SetTextureColorMod(region->texture, Channel(draw.color.r), Channel(draw.color.g), Channel(draw.color.b));
    SDL_SetTextureAlphaMod(region->texture, Channel(draw.color.a));

    ClipScope clip(r, draw, output_.y);
    float cx = draw.center.x, cy = output_.y - draw.center.y;
    float left = cx - draw.size.x / 2, top = cy - draw.size.y / 2;
    double angle = -draw.rotation;  // SDL turns clockwise on a y-down screen
    SDL_RendererFlip flip = draw.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;

    auto copy = [&](SDL_Rect src, SDL_FRect dst) {
        if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
        // With the centre at 100, a piece at 60 that is 10 wide moves to 130; the flip flag then
        // mirrors its contents.
        if (draw.flipX) dst.x = 2 * cx - dst.x - dst.w;  // mirror the piece about the centre
        // SDL measures the pivot from the piece's own corner. Pointing it at the sprite's centre
        // makes all nine pieces turn as one.
        SDL_FPoint pivot{cx - dst.x, cy - dst.y};
        SDL_RenderCopyExF(r, region->texture, &src, &dst, angle, &pivot, flip);
    };

    if (region->slice <= 0) {
        copy({region->x, region->y, region->w, region->h}, {left, top, draw.size.x, draw.size.y});
        return;
    }
    // Nine pieces: the corners keep their shape, edges and middle stretch.
    float border = std::min({region->slice * uniform, draw.size.x / 2, draw.size.y / 2});
    // Here the border is in texels: a slice of 10 at scale 2 is 20. Halving the region caps it, so
    // opposite borders never overlap.
    int srcBorder = std::min({int(std::lround(region->slice * region->scale)), region->w / 2, region->h / 2});
    int sx[4] = {region->x, region->x + srcBorder, region->x + region->w - srcBorder, region->x + region->w};
    int sy[4] = {region->y, region->y + srcBorder, region->y + region->h - srcBorder, region->y + region->h};
    float dx[4] = {left, left + border, left + draw.size.x - border, left + draw.size.x};
    float dy[4] = {top, top + border, top + draw.size.y - border, top + draw.size.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Pieces squeezed to nothing, such as the middle of a very small panel, are skipped by
            // copy.
            copy({sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]}, {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]});
        }
}

void SdlRenderer::Paint(const TextDraw& draw) {
    ClipScope clip(window_.renderer(), draw, output_.y);
    text_->Draw(draw, PixelsPerUnit(output_), output_.y);
}

void SdlRenderer::EndFrame() {
    SDL_Renderer* r = window_.renderer();
    // The redraw request is taken first because || stops at the first true term; placed later, it
    // could survive and cause a needless extra frame.
    bool stale = window_.TakeRedrawRequest() || !screenshot_.empty() || capture_;
    presentedLast_ = r && (stale || frame_ != shown_ || output_ != shownOutput_);
    if (!presentedLast_) return;
    SDL_SetRenderDrawColor(r, Channel(clearColor.r), Channel(clearColor.g), Channel(clearColor.b), 255);
    SDL_RenderClear(r);
    for (const Command& command : frame_) std::visit([this](const auto& draw) { Paint(draw); }, command);
    text_->EndFrame();
    if (!screenshot_.empty()) {
        // The pixels must be read before SDL_RenderPresent, after which the back buffer's contents
        // are no longer defined.
        screenshotWritten_ = window_.SaveBackBufferPng(screenshot_);
        if (screenshotWritten_) Log::Info("Screenshot written to " + screenshot_.string());
        screenshot_.clear();
    }
    if (capture_) window_.ReadBackBuffer(*capture_);
    // A capture serves one frame; the caller's vector must live until then.
    capture_ = nullptr;
    SDL_RenderPresent(r);
    ++presented_;
    // The old list lands in frame_, where BeginFrame clears it. Skipped frames don't get here, so
    // shown_ stays what the window shows.
    shown_.swap(frame_);
    shownOutput_ = output_;
    // The icon exists only once a sprite from its page has been painted, hence the check after
    // each presented frame.
    if (SDL_Surface* icon = atlas_.TakeIcon()) {
        SDL_SetWindowIcon(window_.window(), icon);
        SDL_FreeSurface(icon);
    }
}

}  // namespace pb
