// Buttons, the on/off switch and the snapping strip, driven by real pointer input.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/CanvasTap.h"

namespace pb {
namespace {

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void Tap(Vec2 canvasPoint) { test::TapCanvas(platform, engine, canvasPoint); }
    void Drag(Vec2 from, Vec2 to, int steps, int holdFrames = 0) {
        platform.input.PointerDown(Canvas::CanvasToScreen(from));
        engine.Frame();
        for (int i = 1; i <= steps; ++i) {
            platform.input.PointerMove(Canvas::CanvasToScreen(from + (to - from) * (float(i) / float(steps))));
            engine.Frame();
        }
        engine.RunFrames(holdFrames);
        platform.input.PointerUp(Canvas::CanvasToScreen(to));
        engine.Frame();
    }
    HeadlessPlatform platform;
    Engine engine;
    GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, ToggleFlipsOnTapAndQuietSetsAreNotHeard) {
    auto* o = GameObject::Create("Mode", canvas);
    o->AddComponent<UIElement>()->size = {200, 80};
    o->AddComponent<SpriteRenderer>("Toggle");
    auto* toggle = o->AddComponent<Toggle>();
    std::vector<bool> heard;
    toggle->onValueChanged.push_back([&](bool on) { heard.push_back(on); });
    toggle->SetIsOnWithoutNotify(true);
    engine.Frame();
    Tap({0, 0});
    EXPECT_FALSE(toggle->isOn());
    Tap({0, 0});
    toggle->SetIsOn(true);  // no change: nothing heard
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

// A button shrunk to nothing is hidden: a tap right on its centre goes to what lies beneath.
TEST_F(WidgetsTest, AButtonScaledToNothingTakesNoTap) {
    auto* under = GameObject::Create("Under", canvas);
    under->AddComponent<UIElement>()->size = {300, 300};
    int underClicks = 0;
    under->AddComponent<Button>()->onClick.push_back([&] { ++underClicks; });
    auto* hidden = GameObject::Create("Hidden", canvas);
    hidden->AddComponent<UIElement>()->size = {200, 80};
    int clicks = 0;
    hidden->AddComponent<Button>()->onClick.push_back([&] { ++clicks; });
    for (float scale : {0.f, 1.f}) {
        hidden->localScale = {scale, scale, 1};
        engine.Frame();
        Tap({0, 0});
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(underClicks, 1);
}

TEST_F(WidgetsTest, StripSnapsToTheNearestPageAndGoesWhereItIsSent) {
    auto* stripObject = GameObject::Create("Strip", canvas);
    stripObject->AddComponent<UIElement>()->size = {640, 140};
    stripObject->AddComponent<SpriteRenderer>("Strip-Back");
    auto* strip = stripObject->AddComponent<SnappingStrip>();
    strip->spacing = 120;
    std::vector<GameObject*> tiles;
    for (int i = 0; i < 12; ++i) {
        auto* tile = GameObject::Create("tile " + std::to_string(i), stripObject);
        tile->AddComponent<UIElement>()->size = {100, 100};
        tiles.push_back(tile);
    }
    tiles[11]->SetActive(false);
    strip->SetupLayout();
    EXPECT_EQ(strip->PageCount(), 11);
    std::vector<int> selections;
    strip->onSelectionChanged.push_back([&](int page) { selections.push_back(page); });

    // A drag left by 2.4 tiles, held still before letting go, settles on page 2.
    Drag({100, 0}, {100 - 288, 0}, 60, 10);
    engine.RunUntil([&] { return !strip->IsMoving(); }, 300);
    EXPECT_EQ(strip->CurrentPage(), 2);
    engine.Frame();
    EXPECT_NEAR(tiles[2]->localPosition.x, 0.f, 0.01f) << "the selected tile sits in the middle";

    // A quick flick of a fifth of a tile still moves on to the next page.
    Drag({0, 0}, {-30, 0}, 2);
    engine.RunUntil([&] { return !strip->IsMoving(); }, 300);
    EXPECT_EQ(strip->CurrentPage(), 3);

    strip->GoToScreen(40);  // past the end: the last page
    engine.RunUntil([&] { return !strip->IsMoving(); }, 300);
    EXPECT_EQ(strip->CurrentPage(), 10);
    strip->GoToScreen(0, /*animate=*/false);
    EXPECT_EQ(strip->CurrentPage(), 0);
    EXPECT_EQ(selections, (std::vector<int>{2, 3, 10, 0}));
}

// A flick so quick that the press, the move and the release all come between two frames is
// taken as the same drag made slowly: the strip moves on, not stays put.
TEST_F(WidgetsTest, StripTakesAFlickThatComesBetweenTwoFrames) {
    auto* stripObject = GameObject::Create("Strip", canvas);
    stripObject->AddComponent<UIElement>()->size = {640, 140};
    auto* strip = stripObject->AddComponent<SnappingStrip>();
    strip->spacing = 120;
    for (int i = 0; i < 12; ++i) GameObject::Create("tile " + std::to_string(i), stripObject)->AddComponent<UIElement>()->size = {100, 100};
    strip->SetupLayout();
    engine.Frame();
    for (float distance : {30.f, 150.f}) {
        SCOPED_TRACE(distance);
        int before = strip->CurrentPage();
        platform.input.Flick(Canvas::CanvasToScreen({0, 0}), Canvas::CanvasToScreen({-distance, 0}));
        engine.Frame();
        EXPECT_TRUE(strip->IsMoving());
        engine.RunUntil([&] { return !strip->IsMoving(); }, 300);
        EXPECT_GT(strip->CurrentPage(), before) << "the flick was taken";
        EXPECT_FALSE(Input::GetMouseButton(0));
    }
}

}  // namespace
}  // namespace pb
