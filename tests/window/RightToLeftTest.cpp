// Right-to-left text: the FriBidi shaper puts Arabic in drawing order with its joined letter
// forms, the label helpers apply it, and the real text renderer draws the result in DejaVu
// Sans (Comfortaa has no Arabic), every glyph there and the words left to right as shaped.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "platform/fribidi/FribidiTextShaper.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextMarkup.h"
#include "platform/sdl/TextRenderer.h"
#include "screens/ArabicLabelFix.h"
#include "screens/FixArabicTextLabel.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

// "Peace be upon you" as typed, first letter first.
const std::string GREETING = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xb9\xd9\x84\xd9\x8a\xd9\x83\xd9\x85";
// The same as drawn from the left: the second word first, each letter in the form its
// neighbours ask for, lam and alef as one ligature.
const std::string GREETING_SHAPED =
    "\xef\xbb\xa2\xef\xbb\x9c\xef\xbb\xb4\xef\xbb\xa0\xef\xbb\x8b"  // FEE2 FEDC FEF4 FEE0 FECB: the second word
    " "
    "\xef\xbb\xa1\xef\xbb\xbc\xef\xba\xb3";  // FEE1 FEFC FEB3: meem alone, lam-alef after seen, seen first

TEST(FribidiTextShaperTest, ArabicTurnsToJoinedFormsInDrawingOrderAndLatinStays) {
    FribidiTextShaper shaper;
    struct Case {
        const char* what;
        std::string in, out;
    };
    const Case cases[] = {
        {"an Arabic line", GREETING, GREETING_SHAPED},
        {"Latin text", "Level 12 (best)", "Level 12 (best)"},
        // In a left-to-right line the Arabic word, and the number that follows it, turn round
        // where they stand.
        {"Arabic inside Latin", "pushball \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 2",
         "pushball 2 \xef\xbb\xa1\xef\xbb\xbc\xef\xba\xb3"},
        {"two lines, each on its own", GREETING + "\nLevel 1", GREETING_SHAPED + "\nLevel 1"},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(shaper.Shape(c.in), c.out) << c.what;
}

TEST(FribidiTextShaperTest, TheLabelHelpersShapeTheirLabelOnceWhenTheyStart) {
    HeadlessPlatform platform;
    FribidiTextShaper shaper;
    Platform().textShaper = &shaper;
    Engine engine;
    auto* first = GameObject::Create("First")->AddComponent<Label>(GREETING);
    first->gameObject()->AddComponent<ArabicLabelFix>();
    auto* second = GameObject::Create("Second")->AddComponent<Label>(GREETING);
    second->gameObject()->AddComponent<FixArabicTextLabel>();
    engine.RunFrames(3);
    EXPECT_EQ(first->text, GREETING_SHAPED);
    EXPECT_EQ(second->text, GREETING_SHAPED);
    Platform().textShaper = nullptr;
}

class RightToLeftDrawing : public ::testing::Test {
protected:
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 120, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SpriteAtlas atlas{renderer, fs::path(PUSHBALL_SHARE_DIR) / "sprites"};
    TextRenderer text{renderer, fs::path(PUSHBALL_SHARE_DIR) / "fonts", atlas};

    ~RightToLeftDrawing() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

TEST_F(RightToLeftDrawing, TheRendererDrawsTheShapedWordsInDejaVuSansLeftToRight) {
    ASSERT_TRUE(text.ok());
    TextDraw draw;
    draw.text = FribidiTextShaper().Shape(GREETING);
    draw.fontSize = 40;
    draw.center = {200, 60};
    // The two words, with the space between them in the label's own font.
    auto laid = text.LayOut(draw, 1);
    ASSERT_EQ(laid.size(), 3u);
    EXPECT_EQ(laid[1].text, " ");
    std::vector<TextRenderer::Placed> pieces = {laid[0], laid[2]};
    EXPECT_EQ(pieces[0].text, "\xef\xbb\xa2\xef\xbb\x9c\xef\xbb\xb4\xef\xbb\xa0\xef\xbb\x8b");
    EXPECT_EQ(pieces[1].text, "\xef\xbb\xa1\xef\xbb\xbc\xef\xba\xb3");
    EXPECT_LT(pieces[0].x + pieces[0].w, pieces[1].x + 1);
    for (const auto& piece : pieces) EXPECT_EQ(piece.font, "DejaVu Sans") << piece.text;

    // Every shaped glyph is one DejaVu Sans has, so none is drawn as an empty box.
    TTF_Font* dejaVu = TTF_OpenFont((fs::path(PUSHBALL_SHARE_DIR) / "fonts" / "DejaVuSans.ttf").c_str(), 40);
    ASSERT_NE(dejaVu, nullptr);
    for (size_t i = 0; i < draw.text.size();) {
        char32_t cp = NextCodePoint(draw.text, i);
        EXPECT_TRUE(TTF_GlyphIsProvided32(dejaVu, cp)) << std::hex << uint32_t(cp);
    }
    TTF_CloseFont(dejaVu);

    // And it reaches the pixels: the words leave ink where the layout put them.
    SDL_FillRect(surface, nullptr, 0);
    draw.color = Color::White();
    text.Draw(draw, 1, 120);
    SDL_RenderPresent(renderer);
    auto inkIn = [&](float left, float right) {
        int count = 0;
        auto* px = static_cast<const uint32_t*>(surface->pixels);
        float start = 200 - (pieces[1].x + pieces[1].w) / 2;  // the block is centred on x = 200
        for (int y = 0; y < surface->h; ++y)
            for (int x = int(start + left); x < int(start + right) && x < surface->w; ++x)
                if (x >= 0 && (px[y * surface->pitch / 4 + x] & 0xff000000u) != 0) ++count;
        return count;
    };
    EXPECT_GT(inkIn(pieces[0].x, pieces[0].x + pieces[0].w), 50);
    EXPECT_GT(inkIn(pieces[1].x, pieces[1].x + pieces[1].w), 50);
}

}  // namespace
}  // namespace pb
