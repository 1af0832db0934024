// Draws the engine's commands into the SDL window: sprites from the atlas (nine-sliced when the
// sprite has a border, so panels and buttons keep round corners at any size), text through
// SDL2_ttf. The output size is the drawable size, so high-DPI screens are drawn at full
// sharpness.
//
// A frame's commands are kept until its end: a frame that shows exactly what the window shows
// already is not drawn again, so a screen where nothing moves costs the display nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/Renderer.h"

struct SDL_Renderer;

namespace pb {

class SdlWindow;
class SpriteAtlas;
class TextRenderer;

class SdlRenderer : public Renderer {
public:
    // resources: the packaged resource folder (fonts/ inside); the atlas holds the sprites.
    SdlRenderer(SdlWindow& window, const std::filesystem::path& resources, SpriteAtlas& atlas);
    // The pixels per design unit of a drawable this size: the 640 x 960 design fitted into it.
    static float PixelsPerUnit(Vec2 drawable);
    ~SdlRenderer() override;

    Vec2 OutputSize() const override;
    void BeginFrame() override;
    void DrawSprite(const SpriteDraw& draw) override;
    void DrawText(const TextDraw& draw) override;
    void EndFrame() override;
    Vec2 SpriteSize(const std::string& name) const override;

    // The next EndFrame writes what it shows to this file before presenting it.
    void RequestScreenshot(std::filesystem::path file) { screenshot_ = std::move(file); }
    bool screenshotWritten() const { return screenshotWritten_; }
    // The next EndFrame reads what it shows into `rgba` (see SdlWindow::ReadBackBuffer).
    void CapturePixels(std::vector<uint8_t>* rgba) { capture_ = rgba; }
    // Whether the last frame was drawn and presented, and how many were in all.
    bool presentedLastFrame() const { return presentedLast_; }
    int64_t framesPresented() const { return presented_; }
    bool hasSprites() const;
    SpriteAtlas& atlas() { return atlas_; }
    // Shown where nothing is drawn (outside the design area on odd window shapes).
    Color clearColor = Color::Hex(0x0b1640);

private:
    // Narrows drawing to the command's clip while the guard lives.
    struct ClipScope {
        ClipScope(SDL_Renderer* renderer, const DrawCommon& draw, float outputHeight);
        ~ClipScope();
        SDL_Renderer* renderer = nullptr;
    };

    using Command = std::variant<SpriteDraw, TextDraw>;
    void Paint(const SpriteDraw& draw);
    void Paint(const TextDraw& draw);

    SdlWindow& window_;
    SpriteAtlas& atlas_;
    std::unique_ptr<TextRenderer> text_;
    Vec2 output_;
    std::filesystem::path screenshot_;
    bool screenshotWritten_ = false;
    int missingReported_ = 0;
    std::vector<Command> frame_, shown_;  // this frame's commands; those the window shows
    Vec2 shownOutput_;
    std::vector<uint8_t>* capture_ = nullptr;
    bool presentedLast_ = false;
    int64_t presented_ = 0;
};

}  // namespace pb
