// Fitting the camera and screen elements to the device's aspect ratio.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/AlignObject.h"
#include "screens/CameraAspectRatioFixer.h"

namespace pb {
namespace {

struct Screen {
    float w, h;
    float zoom;
    float centreShift;  // how far HorizontalCenter moves an element in slot 2
    float fitScale;     // the width fit's scale
};

class LayoutHelpersTest : public ::testing::TestWithParam<Screen> {
protected:
    HeadlessPlatform platform;
    Engine engine;
};

TEST_P(LayoutHelpersTest, CameraZoomCentringAndWidthFit) {
    Screen s = GetParam();
    platform.renderer.outputSize = {s.w, s.h};
    auto* cam = GameObject::Create("Main Camera");
    cam->localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<Camera>();
    auto* fixer = cam->AddComponent<CameraAspectRatioFixer>();
    EXPECT_NEAR(camera->zoom, s.zoom, 1e-4);
    EXPECT_FLOAT_EQ(fixer->screenWidth, s.w);
    EXPECT_NEAR(fixer->ratio, s.h / s.w, 1e-5);

    auto* centred = GameObject::Create("tab");
    centred->localPosition = {-100, 0, 0};
    auto* a = centred->AddComponent<AlignObject>();
    a->alignSide = AlignSide::HorizontalCenter;
    a->itemIndex = 2;

    auto* wide = GameObject::Create("bar");
    wide->localPosition = {0, 0, 0};
    auto* b = wide->AddComponent<AlignObject>();
    b->alignSide = AlignSide::HorizontalCenter;
    b->fitType = FitType::Width;
    b->itemIndex = 0;

    auto* top = GameObject::Create("top bar");
    auto* c = top->AddComponent<AlignObject>();
    c->alignSide = AlignSide::Up;
    c->paddingY = -50;

    engine.Frame();
    EXPECT_FLOAT_EQ(centred->Position().x, -100.f + s.centreShift);
    EXPECT_NEAR(wide->localScale.x, s.fitScale, 1e-4);
    EXPECT_NEAR(top->Position().y, s.h / 2 / s.zoom - 50, 1e-3) << "the screen's top edge, less the padding";
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutHelpersTest,
                         ::testing::Values(Screen{640, 960, 1.f, 0.f, 1.f},              // the design itself
                                           Screen{768, 1024, 1024.f / 960.f, 160.f, 1.125f},  // 4:3 tablet
                                           Screen{1080, 1920, 1.6875f, 0.f, 1.f}));     // tall phone

TEST(AlignObjectTest, ParentToBeAdoptsTheElementAfterATenthOfASecond) {
    HeadlessPlatform platform;
    Engine engine;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    auto* parent = GameObject::Create("Cleared");
    parent->localPosition = {50, 0, 0};
    auto* item = GameObject::Create("item");
    item->localPosition = {200, 30, 0};
    auto* a = item->AddComponent<AlignObject>();
    a->alignSide = AlignSide::HorizontalCenter;
    a->parentToBe = parent;
    engine.RunFrames(5);
    EXPECT_EQ(item->Parent(), nullptr);
    engine.RunFrames(3);
    EXPECT_EQ(item->Parent(), parent);
    EXPECT_FLOAT_EQ(item->localPosition.x, 0.f);
    EXPECT_FLOAT_EQ(item->localPosition.y, 30.f);
}

}  // namespace
}  // namespace pb
