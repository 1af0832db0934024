// Text layout with the real fonts and the real icon set: fallback glyphs, icons, size markup,
// wrapping and alignment.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextRenderer.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

class TextLayout : public ::testing::Test {
protected:
    // A software renderer on a plain surface: no window needed to lay text out.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SpriteAtlas atlas{renderer, fs::path(PUSHBALL_SHARE_DIR) / "sprites"};
    TextRenderer text{renderer, fs::path(PUSHBALL_SHARE_DIR) / "fonts", atlas};

    ~TextLayout() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<TextRenderer::Placed> Lay(const std::string& s, float size = 30, Vec2 box = {}, TextAlign align = TextAlign::Center) {
        TextDraw d;
        d.text = s;
        d.fontSize = size;
        d.box = box;
        d.align = align;
        return text.LayOut(d, 1.5f);
    }
};

TEST_F(TextLayout, GlyphsComfortaaLacksComeFromDejaVuSans) {
    ASSERT_TRUE(text.ok());
    auto pieces = Lay("best 12 \xe2\x98\x85");  // U+2605 BLACK STAR
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].text, "best ");
    EXPECT_EQ(pieces[0].font, "Comfortaa");
    EXPECT_EQ(pieces[1].font, "Comfortaa");
    EXPECT_EQ(pieces[2].text, "\xe2\x98\x85");
    EXPECT_EQ(pieces[2].font, "DejaVu Sans");
    EXPECT_GT(pieces[2].x, pieces[1].x);
}

TEST_F(TextLayout, IconCodePointsBecomeIconPicturesInLine) {
    auto pieces = Lay("\xef\x8d\x9c Menu");  // U+F35C
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].font, "icon");
    EXPECT_EQ(pieces[0].text, "Icon-F35C");
    EXPECT_GT(pieces[0].h, 20);
    EXPECT_EQ(pieces[1].text, " ");
    EXPECT_EQ(pieces[2].text, "Menu");
    EXPECT_GT(pieces[1].x, pieces[0].x + pieces[0].w);
    // A code point with no icon is ordinary text (here, a glyph no font has).
    auto plain = Lay("\xef\x80\x80 x");  // U+F000
    EXPECT_NE(plain[0].font, "icon");
}

TEST_F(TextLayout, SizeMarkupScalesWithTheDesignAndLinesBreak) {
    auto pieces = Lay("<size=40>Level</size>\nclear", 30);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].px, 60);  // 40 design units at 1.5 pixels each
    EXPECT_EQ(pieces[1].px, 30);  // the label's own size, already in pixels
    EXPECT_GT(pieces[1].y, pieces[0].y + 40);
    EXPECT_NEAR(pieces[0].x + pieces[0].w / 2, pieces[1].x + pieces[1].w / 2, 2) << "both lines centred";
}

TEST_F(TextLayout, WrapsAtTheBoxWidthAndAligns) {
    const std::string s = "Red balls can only be in pairs. Check the symbols on the red balls.";
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        auto pieces = Lay(s, 30, {300, 0}, align);
        float top = pieces.front().y;
        int lines = 1;
        float minLeft = 1e9, maxRight = 0;
        for (auto& p : pieces) {
            if (p.y > top + 5) {
                ++lines;
                top = p.y;
            }
            minLeft = std::min(minLeft, p.x);
            size_t end = p.text.find_last_not_of(' ');
            if (end == p.text.size() - 1) maxRight = std::max(maxRight, p.x + p.w);
        }
        EXPECT_GE(lines, 3) << int(align);
        EXPECT_LE(maxRight, 300.5f) << "no word crosses the box";
        if (align == TextAlign::Left) {
            EXPECT_EQ(minLeft, 0);
        } else if (align == TextAlign::Right) {
            EXPECT_NEAR(maxRight, 300, 1);
        } else {
            EXPECT_GT(minLeft, 0);
        }
    }
    // Without a box nothing wraps.
    auto one = Lay(s, 30);
    for (auto& p : one) EXPECT_EQ(p.y, one.front().y);
}

// A text whose width is scaled apart from its height (a description growing in from nothing)
// is drawn squeezed about its centre; squeezed to a sliver it is not drawn at all.
TEST(TextStretch, SqueezesTheDrawnWidthAboutTheCentreAndASliverDrawsNothing) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 80, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SpriteAtlas atlas{renderer, fs::path(PUSHBALL_SHARE_DIR) / "sprites"};
        TextRenderer text{renderer, fs::path(PUSHBALL_SHARE_DIR) / "fonts", atlas};
        ASSERT_TRUE(text.ok());
        // The columns that hold ink, leftmost and rightmost; -1 when none does.
        auto inked = [&](float stretch) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            TextDraw d;
            d.text = "Touch a black ball";
            d.fontSize = 30;
            d.center = {240, 40};
            d.color = Color::White();
            d.stretch = stretch;
            text.Draw(d, 1, 80);
            SDL_RenderFlush(renderer);
            int left = -1, right = -1;
            for (int x = 0; x < surface->w; ++x)
                for (int y = 0; y < surface->h; ++y) {
                    auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
                    if (p[0] > 128) {
                        if (left < 0) left = x;
                        right = x;
                        break;
                    }
                }
            return std::pair{left, right};
        };
        auto [fullLeft, fullRight] = inked(1);
        ASSERT_GE(fullLeft, 0);
        auto [halfLeft, halfRight] = inked(0.5f);
        EXPECT_NEAR(halfRight - halfLeft, (fullRight - fullLeft) / 2.0, 3);
        EXPECT_NEAR((halfLeft + halfRight) / 2.0, (fullLeft + fullRight) / 2.0, 2);
        EXPECT_EQ(inked(0.01f).first, -1);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace pb
