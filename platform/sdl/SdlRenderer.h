// Draws the engine's commands into the SDL window: sprites from the atlas (nine-sliced when the
// sprite has a border, so panels and buttons keep round corners at any size), text through
// SDL2_ttf. The output size is the drawable size, so high-DPI screens are drawn at full
// sharpness.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Renderer.h"

struct SDL_Renderer;

namespace pb {

class SdlWindow;
class SpriteAtlas;
class TextRenderer;

class SdlRenderer : public Renderer {
public:
    // resources: the packaged resource folder (sprites/ and fonts/ inside).
    SdlRenderer(SdlWindow& window, const std::filesystem::path& resources);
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
    bool hasSprites() const;
    SpriteAtlas& atlas() { return *atlas_; }
    // Shown where nothing is drawn (outside the design area on odd window shapes).
    Color clearColor = Color::Hex(0x0b1640);

private:
    // Narrows drawing to the command's clip until the returned guard goes.
    struct ClipScope {
        ClipScope(SDL_Renderer* renderer, const DrawCommon& draw, float outputHeight);
        ~ClipScope();
        SDL_Renderer* renderer = nullptr;
    };

    SdlWindow& window_;
    std::unique_ptr<SpriteAtlas> atlas_;
    std::unique_ptr<TextRenderer> text_;
    Vec2 output_;
    std::filesystem::path screenshot_;
    bool screenshotWritten_ = false;
    int missingReported_ = 0;
};

}  // namespace pb
