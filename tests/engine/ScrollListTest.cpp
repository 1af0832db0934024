// Clipping masks and the scrolling list: what a mask cuts off is drawn clipped or not at all and
// takes no taps, interface pieces off the screen are not drawn, and the list follows a drag,
// glides after a flick, springs back from its ends and rolls by itself as credits do.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ScrollList.h"
#include "engine/UI.h"
#include "layout/LayoutElements.h"
#include "platform/headless/HeadlessPlatform.h"

namespace pb {
namespace {

using namespace layout;

class ScrollListTest : public ::testing::Test {
protected:
    // A 400 x 300 list in the middle of the screen with `rows` rows of 50, each a button.
    void MakeList(int rows) {
        auto* canvas = AddCanvas("Canvas");
        auto* well = Element("List", canvas, {400, 300}, {}, {0.5f, 0.5f}, true);
        Picture(well, "Panel", {400, 300});
        well->AddComponent<RectMask>();
        list = well->AddComponent<ScrollList>();
        list->content = Element("Content", well, {400, 0}, {}, {0.5f, 1});
        list->bar = Element("Bar", well, {6, 60}, {194, 0});
        Picture(list->bar, "Panel", {6, 60});
        for (int i = 0; i < rows; ++i) {
            auto* row = Element("Row " + std::to_string(i), list->content, {380, 50}, {0, -25.f - 50.f * i}, {0.5f, 1}, true);
            Text(row, "row " + std::to_string(i), 24);
            row->AddComponent<Button>()->onClick.push_back([this, i] { clicked = i; });
        }
        list->SetContentHeight(50.f * rows);
        engine.Frame();
    }
    // A drag from the list's middle; `holdFrames` still before the finger lifts.
    void Drag(float dy, int steps = 10, int holdFrames = 0) {
        Vec2 from = Canvas::CanvasToScreen({0, 0});
        platform.input.PointerDown(from);
        engine.Frame();
        for (int i = 1; i <= steps; ++i) {
            platform.input.PointerMove(from + Vec2{0, dy * float(i) / float(steps)});
            engine.Frame();
        }
        engine.RunFrames(holdFrames);
        platform.input.PointerUp(from + Vec2{0, dy});
        engine.Frame();
    }

    HeadlessPlatform platform;
    Engine engine;
    ScrollList* list = nullptr;
    int clicked = -1;
};

TEST_F(ScrollListTest, TheMaskClipsWhatItHoldsDrawsNothingOutsideAndTakesNoTapsThere) {
    MakeList(20);
    // Rows 0 to 5 reach into the 300-unit window; the rest lie below it and are not drawn.
    auto row0 = platform.renderer.TextOf("Row 0");
    ASSERT_TRUE(row0);
    EXPECT_TRUE(row0->Clipped());
    EXPECT_EQ(row0->clip, (Rect{120, 330, 400, 300}));
    EXPECT_TRUE(platform.renderer.TextOf("Row 5"));
    EXPECT_FALSE(platform.renderer.TextOf("Row 6"));
    // The list's own picture is not clipped by its own mask.
    EXPECT_FALSE(platform.renderer.SpriteOf("List")->Clipped());
    // Row 6 lies just below the window: a tap on it reaches whatever is under the list.
    Vec2 belowWindow = Canvas::CanvasToScreen({0, -175});
    platform.input.PointerDown(belowWindow);
    engine.Frame();
    platform.input.PointerUp(belowWindow);
    engine.Frame();
    EXPECT_EQ(clicked, -1);
}

TEST_F(ScrollListTest, PiecesOffTheScreenAreNotDrawn) {
    auto* canvas = AddCanvas("Canvas");
    auto* away = Element("Away", canvas, {200, 200}, {3000, 0});
    Text(away, "waiting", 30);
    auto* here = Element("Here", canvas, {200, 200}, {0, 0});
    Text(here, "shown", 30);
    // Just off the edge, but turned so a corner could come in: kept.
    auto* edge = Element("Edge", canvas, {100, 100}, {360, 0});
    Text(edge, "edge", 30);
    engine.Frame();
    EXPECT_FALSE(platform.renderer.TextOf("Away"));
    EXPECT_TRUE(platform.renderer.TextOf("Here"));
    EXPECT_TRUE(platform.renderer.TextOf("Edge"));
    away->GetComponent<UIElement>()->anchoredPosition = {0, 200};
    engine.Frame();
    EXPECT_TRUE(platform.renderer.TextOf("Away"));
}

TEST_F(ScrollListTest, ADragMovesTheRowsAndTheEndsSpringBack) {
    MakeList(20);
    EXPECT_FLOAT_EQ(list->MaxOffset(), 1000 - 300);
    Drag(200, 10, 20);
    EXPECT_NEAR(list->Offset(), 200, 1);
    EXPECT_NEAR(GameObject::Find("Content")->GetComponent<UIElement>()->anchoredPosition.y, -500 + 200, 1);
    engine.RunSeconds(1);
    EXPECT_NEAR(list->Offset(), 200, 2) << "a drag that came to rest does not glide on";
    // Pulled past the top, the rows follow less than the finger and spring back.
    Drag(-400, 10, 20);
    EXPECT_LT(list->Offset(), 0);
    EXPECT_GT(list->Offset(), -200);
    engine.RunSeconds(1);
    EXPECT_FLOAT_EQ(list->Offset(), 0);
    // A flick glides on after the finger is gone, and stops within the list.
    Drag(300, 2);
    float lifted = list->Offset();
    engine.RunSeconds(0.2);
    EXPECT_GT(list->Offset(), lifted + 20);
    engine.RunSeconds(3);
    EXPECT_LE(list->Offset(), list->MaxOffset());
    EXPECT_GE(list->Offset(), 0);
    // The thumb is as long as the window's share of the rows.
    EXPECT_NEAR(list->bar->GetComponent<UIElement>()->size.y, 300 * 300 / 1000.f, 0.5);
    EXPECT_NEAR(list->bar->GetComponent<SpriteRenderer>()->size.y, 300 * 300 / 1000.f, 0.5);
}

TEST_F(ScrollListTest, AListThatFitsHidesItsThumbAndTakesATapOnARow) {
    MakeList(4);
    EXPECT_FALSE(list->bar->ActiveSelf());
    Drag(200);
    engine.RunSeconds(1);
    EXPECT_FLOAT_EQ(list->Offset(), 0);
    Vec2 row1 = Canvas::CanvasToScreen(GameObject::Find("Row 1")->Position().xy());
    platform.input.PointerDown(row1);
    engine.Frame();
    platform.input.PointerUp(row1);
    engine.Frame();
    EXPECT_EQ(clicked, 1);
}

TEST_F(ScrollListTest, TheRollHoldsThenRisesAndComesAgainFromBelow) {
    MakeList(10);
    list->autoScrollSpeed = 100;
    list->autoScrollHold = 1;
    list->StartAutoScroll();
    EXPECT_FALSE(list->bar->ActiveSelf()) << "no thumb while it rolls";
    engine.RunSeconds(0.9);
    EXPECT_FLOAT_EQ(list->Offset(), 0);
    engine.RunSeconds(2);
    EXPECT_NEAR(list->Offset(), 100 * 1.9, 10);
    // Past the last row it starts again below the window.
    engine.RunSeconds(3.5);
    EXPECT_LT(list->Offset(), 0);
    EXPECT_GE(list->Offset(), -300);
    // A drag stops it.
    Drag(50);
    EXPECT_FALSE(list->AutoScrolling());
}

}  // namespace
}  // namespace pb
