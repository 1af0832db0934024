// The sprite collection at run time, on the built atlases: sizes by name, the one scale each
// screen density draws from, and the window icon.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

// How many pages the built index lists for a scale (1, 2 or 3 pixels per design unit).
int PagesOfScale(int scale) {
    std::ifstream index(std::filesystem::path(PUSHBALL_SHARE_DIR) / "sprites" / "atlas.txt");
    int pages = 0;
    for (std::string line; std::getline(index, line);) {
        std::istringstream words(line);
        std::string kind;
        int pageScale = 0;
        if (words >> kind >> pageScale && kind == "page" && pageScale == scale) ++pages;
    }
    return pages;
}

TEST_F(Atlas, AnswersDesignSizesByName) {
    ASSERT_TRUE(atlas.loaded());
    EXPECT_EQ(atlas.DesignSize("Ball-White"), (Vec2{72, 72}));
    EXPECT_EQ(atlas.DesignSize("Grid-SSSS"), (Vec2{80, 80}));
    EXPECT_EQ(atlas.DesignSize("Button"), (Vec2{220, 76}));
    EXPECT_EQ(atlas.DesignSize("No Such Sprite"), (Vec2{0, 0}));
    EXPECT_FALSE(atlas.Find("No Such Sprite"));
}

// A window draws every picture from the one scale its size needs, however large the picture
// is drawn, so a window never holds more than that scale's pages.
TEST_F(Atlas, DrawsEverythingFromTheScaleTheWindowNeeds) {
    struct Case {
        float pixelsPerUnit;  // of the window
        int width;            // of the 72-unit ball in the pages drawn from
    };
    for (Case c : {Case{0.5f, 72}, Case{1.0f, 72}, Case{1.2f, 144}, Case{1.6875f, 144}, Case{2.5f, 216}, Case{9, 216}}) {
        SCOPED_TRACE(c.pixelsPerUnit);
        atlas.UseScaleFor(c.pixelsPerUnit);
        auto region = atlas.Find("Ball-White");
        ASSERT_TRUE(region);
        EXPECT_EQ(region->w, c.width);
        EXPECT_FLOAT_EQ(region->scale, c.width / 72.f);
        EXPECT_NE(region->texture, nullptr);
        // Every picture comes from the same scale: the glow drawn four times its size too.
        auto glow = atlas.Find("Flash");
        ASSERT_TRUE(glow);
        EXPECT_FLOAT_EQ(glow->scale, region->scale);
        for (const char* name : {"Background", "Panel", "Gem", "Grid-SSSS", "Button-Blue"}) EXPECT_TRUE(atlas.Find(name)) << name;
        int scale = c.width / 72;
        ASSERT_GT(PagesOfScale(scale), 0);
        EXPECT_EQ(atlas.PagesHeld(), PagesOfScale(scale)) << "that scale's pages only";
    }
    // Buttons and panels carry their nine-slice border; plain pictures stretch.
    EXPECT_GT(atlas.Find("Panel")->slice, 0);
    EXPECT_EQ(atlas.Find("Ball-Red")->slice, 0);
}

// The window icon is cut from the page the window draws from, as that page is decoded; no page
// is decoded for the icon alone.
TEST_F(Atlas, CutsTheWindowIconFromThePageInUse) {
    atlas.WantIcon("Ball-Blue");
    atlas.UseScaleFor(1);
    EXPECT_EQ(atlas.TakeIcon(), nullptr) << "nothing is drawn yet";
    ASSERT_TRUE(atlas.Find("Ball-White"));  // same page
    SDL_Surface* icon = atlas.TakeIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 72);
    EXPECT_EQ(atlas.PagesHeld(), 1);
    // The centre of the ball is blue and opaque; the corner is transparent.
    auto* px = static_cast<uint8_t*>(icon->pixels);
    const uint8_t* centre = px + (icon->h / 2) * icon->pitch + (icon->w / 2) * 4;
    EXPECT_GT(centre[2], centre[0] + 60);
    EXPECT_EQ(centre[3], 255);
    EXPECT_EQ(px[3], 0);
    SDL_FreeSurface(icon);
    EXPECT_EQ(atlas.TakeIcon(), nullptr) << "handed over once";
}

}  // namespace
}  // namespace pb
