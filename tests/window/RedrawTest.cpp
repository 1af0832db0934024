// The real window draws a frame only when it would show something new: a screen where nothing
// moves costs nothing to show, while any change, a spoilt window or a screenshot is drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "tests/support/OffscreenVideo.h"

namespace pb {
namespace {

class Redraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() { video_ = new test::OffscreenVideo; }
    static void TearDownTestSuite() { delete video_; }
    void SetUp() override {
        ASSERT_TRUE(sdl.ok());
        sdl.Install(Platform());
        engine = std::make_unique<Engine>();
        ball = GameObject::Create("Ball")->AddComponent<SpriteRenderer>("Ball-White", Vec2{72, 72});
    }
    void TearDown() override {
        engine.reset();
        Platform().renderer = &headless.renderer;
        Platform().input = &headless.input;
        Platform().audio = &headless.audio;
    }
    // Frames presented by running n more.
    int64_t Presented(int n) {
        int64_t before = sdl.renderer.framesPresented();
        engine->RunFrames(n);
        return sdl.renderer.framesPresented() - before;
    }

    static inline test::OffscreenVideo* video_ = nullptr;
    HeadlessPlatform headless;
    SdlPlatform sdl{SdlWindow::Options{320, 480, "redraw"}, PUSHBALL_SHARE_DIR};
    std::unique_ptr<Engine> engine;
    SpriteRenderer* ball = nullptr;
};

TEST_F(Redraw, OnlyAFrameThatShowsSomethingNewIsDrawn) {
    EXPECT_EQ(Presented(1), 1) << "the first frame";
    EXPECT_EQ(Presented(5), 0) << "nothing moved";
    EXPECT_FALSE(sdl.renderer.presentedLastFrame());

    ball->color.a = 0.5f;
    EXPECT_EQ(Presented(1), 1) << "a picture changed";
    ball->gameObject()->localPosition.x += 10;
    EXPECT_EQ(Presented(3), 1) << "a picture moved, once";
    GameObject::Create("Label")->AddComponent<Label>("hello", 30);
    EXPECT_EQ(Presented(3), 1) << "a text appeared";
}

TEST_F(Redraw, ASpoiltWindowOrAPictureTakenIsDrawnAgain) {
    engine->RunFrames(2);
    for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = SDL_GetWindowID(sdl.window.window());
        SDL_PushEvent(&e);
        EXPECT_EQ(Presented(2), 1) << int(event);
    }
    std::vector<uint8_t> pixels;
    sdl.renderer.CapturePixels(&pixels);
    EXPECT_EQ(Presented(1), 1);
    Vec2 size = sdl.window.DrawableSize();
    ASSERT_EQ(pixels.size(), size_t(size.x * size.y * 4));
    // The ball is drawn in the middle of the picture read back.
    const uint8_t* centre = &pixels[(size_t(size.y / 2) * size_t(size.x) + size_t(size.x / 2)) * 4];
    EXPECT_GT(centre[0] + centre[1] + centre[2], 3 * 180);
}

}  // namespace
}  // namespace pb
