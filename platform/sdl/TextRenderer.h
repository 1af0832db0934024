// Text for the window: SDL2_ttf lays out labels in Comfortaa, falling back to DejaVu Sans for
// glyphs Comfortaa lacks, with the size markup, line breaks, wrapping and alignment. Code
// points that have a picture in the icon set ("Icon-F35C", ...) are drawn as that picture.
// Laid-out text and rendered words are cached, so a steady screen renders no glyph twice.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace pb {

class SpriteAtlas;

class TextRenderer {
public:
    TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontFolder, SpriteAtlas& icons);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool ok() const { return !fontData_.empty() && !fontData_[0].empty(); }
    // pixelsPerUnit turns "<size=N>" design units into pixels; outputHeight flips y.
    void Draw(const TextDraw& draw, float pixelsPerUnit, float outputHeight);
    // Drops cached words and layouts not used for a while; called once a frame.
    void EndFrame();

    // The name of the icon picture for a code point ("Icon-F35C").
    static std::string IconName(char32_t codePoint);

    // How a text is laid out: its words and icons, where they go (pixels from the block's
    // top-left) and in which font ("Comfortaa", "DejaVu Sans", or "icon").
    struct Placed {
        std::string text;
        std::string font;
        int px = 0;
        float x = 0, y = 0, w = 0, h = 0;
    };
    std::vector<Placed> LayOut(const TextDraw& draw, float pixelsPerUnit);

private:
    struct Piece {
        bool icon = false;
        std::string text;  // the word (with its trailing space) or the icon's picture name
        int font = 0;
        int px = 0;
        float x = 0, y = 0, w = 0, h = 0;  // relative to the block's top-left, pixels
    };
    struct Layout {
        std::vector<Piece> pieces;
        float width = 0, height = 0;
        int64_t lastUsed = 0;
    };
    struct Word {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
    };

    TTF_Font* Font(int font, int px);
    const Layout& LayoutOf(const TextDraw& draw, float pixelsPerUnit);
    Layout Build(const TextDraw& draw, float pixelsPerUnit);
    Word* WordOf(const Piece& piece);

    SDL_Renderer* renderer_;
    SpriteAtlas& icons_;
    std::vector<std::string> fontData_;  // 0 Comfortaa, 1 DejaVu Sans (the fallback)
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::map<std::string, Layout> layouts_;
    std::map<std::tuple<int, int, std::string>, Word> words_;
    int64_t frame_ = 0;
};

}  // namespace pb
