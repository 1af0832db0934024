// The sprite collection at run time, on the built atlases: sizes by name, and the scale each
// screen density draws from.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "platform/sdl/SpriteAtlas.h"

namespace pb {
namespace {

class Atlas : public ::testing::Test {
protected:
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SpriteAtlas atlas{renderer, std::filesystem::path(PUSHBALL_SHARE_DIR) / "sprites"};
    ~Atlas() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

TEST_F(Atlas, AnswersDesignSizesByName) {
    ASSERT_TRUE(atlas.loaded());
    EXPECT_EQ(atlas.DesignSize("Ball-White"), (Vec2{72, 72}));
    EXPECT_EQ(atlas.DesignSize("Grid-SSSS"), (Vec2{80, 80}));
    EXPECT_EQ(atlas.DesignSize("Button"), (Vec2{220, 76}));
    EXPECT_EQ(atlas.DesignSize("No Such Sprite"), (Vec2{0, 0}));
    EXPECT_FALSE(atlas.Find("No Such Sprite", 1));
}

TEST_F(Atlas, DrawsFromTheSmallestScaleThatIsSharpEnough) {
    struct Case {
        float pixelsPerUnit;
        int width;  // of the 72-unit ball in the chosen page
    };
    for (Case c : {Case{0.5f, 72}, Case{1.0f, 72}, Case{1.2f, 144}, Case{1.6875f, 144}, Case{2.5f, 216}, Case{9, 216}}) {
        auto region = atlas.Find("Ball-White", c.pixelsPerUnit);
        ASSERT_TRUE(region) << c.pixelsPerUnit;
        EXPECT_EQ(region->w, c.width) << c.pixelsPerUnit;
        EXPECT_FLOAT_EQ(region->scale, c.width / 72.f);
        EXPECT_NE(region->texture, nullptr);
    }
    // Buttons and panels carry their nine-slice border; plain pictures stretch.
    EXPECT_GT(atlas.Find("Panel", 1)->slice, 0);
    EXPECT_EQ(atlas.Find("Ball-Red", 1)->slice, 0);
}

TEST_F(Atlas, CopiesAPictureOutForTheWindowIcon) {
    SDL_Surface* icon = atlas.CopyPixels("Ball-Blue");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 216);
    // The centre of the ball is blue and opaque; the corner is transparent.
    auto* px = static_cast<uint8_t*>(icon->pixels);
    const uint8_t* centre = px + (icon->h / 2) * icon->pitch + (icon->w / 2) * 4;
    EXPECT_GT(centre[2], centre[0] + 60);
    EXPECT_EQ(centre[3], 255);
    EXPECT_EQ(px[3], 0);
    SDL_FreeSurface(icon);
    EXPECT_EQ(atlas.CopyPixels("No Such Sprite"), nullptr);
}

}  // namespace
}  // namespace pb
