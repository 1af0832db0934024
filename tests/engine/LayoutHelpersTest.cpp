// Fitting the camera and screen elements to the device's aspect ratio; followers, colour
// cycling and the timed pieces.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Tween.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/ActivateComponentAfterTime.h"
#include "screens/AlignObject.h"
#include "screens/CameraAspectRatioFixer.h"
#include "screens/DeactivateIfNotIOS.h"
#include "screens/DeactivateMe.h"
#include "screens/FollowColor.h"
#include "screens/FollowOpacity.h"
#include "screens/FollowScript.h"
#include "screens/HueCycling.h"
#include "screens/HueCyclingImage.h"
#include "screens/KillSelfAfterTime.h"

namespace pb {
namespace {

// One device size and the layout it must give. The expected numbers follow from a 640 x 960
// design: the camera shows that whole area, and any spare room goes to the longer side.
struct Screen {
    float w, h;
    // The smaller of w / 640 and h / 960, so nothing of the design is cut off. For 768 x 1024 that
    // is min(1.2, 1.0667) = 1.0667; for 1080 x 1920 it is min(1.6875, 2) = 1.6875.
    float zoom;
    // The spare width in world units times the slot number. 768 / 1.0667 shows 720 units, 80 more
    // than the design, so slot 2 moves by 160. The tall phone shows exactly 640 units and nothing
    // moves.
    float centreShift;  // how far HorizontalCenter moves an element in slot 2
    // The visible width over the design's: 720 / 640 = 1.125 on the tablet.
    float fitScale;     // the width fit's scale
};

class LayoutHelpersTest : public ::testing::TestWithParam<Screen> {
protected:
    // Members are built in declaration order and destroyed in reverse, so the platform exists
    // before the engine and outlives it. Keep this order.
    HeadlessPlatform platform;
    Engine engine;
};

TEST_P(LayoutHelpersTest, CameraZoomCentringAndWidthFit) {
    Screen s = GetParam();
    // Must come before the fixer is added: the zoom is checked below without a frame having run,
    // so the fixer reads the output size while it is being added.
    platform.renderer.outputSize = {s.w, s.h};
    auto* cam = GameObject::Create("Main Camera");
    cam->localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<Camera>();
    auto* fixer = cam->AddComponent<CameraAspectRatioFixer>();
    EXPECT_NEAR(camera->zoom, s.zoom, 1e-4);
    EXPECT_FLOAT_EQ(fixer->screenWidth, s.w);
    // The ratio is height over width, so the 640 x 960 design gives 1.5 and wider screens give
    // less.
    EXPECT_NEAR(fixer->ratio, s.h / s.w, 1e-5);

    auto* centred = GameObject::Create("tab");
    centred->localPosition = {-100, 0, 0};
    auto* a = centred->AddComponent<AlignObject>();
    a->alignSide = AlignSide::HorizontalCenter;
    // Starting from -100, slot 2 lands at 60 on the tablet and stays at -100 on the other two
    // screens.
    a->itemIndex = 2;

    auto* wide = GameObject::Create("bar");
    wide->localPosition = {0, 0, 0};
    auto* b = wide->AddComponent<AlignObject>();
    b->alignSide = AlignSide::HorizontalCenter;
    b->fitType = FitType::Width;
    // Slot 0 gets no shift, so what is left to see is the scaling from the width fit.
    b->itemIndex = 0;

    auto* top = GameObject::Create("top bar");
    auto* c = top->AddComponent<AlignObject>();
    c->alignSide = AlignSide::Up;
    c->paddingY = -50;

    // The three aligners get their settings after AddComponent, so the alignment has to happen in
    // this frame and not while they are added.
    engine.Frame();
    EXPECT_FLOAT_EQ(centred->Position().x, -100.f + s.centreShift);
    EXPECT_NEAR(wide->localScale.x, s.fitScale, 1e-4);
    // Half the visible height is h / 2 / zoom. The design and the tablet both give 480 - 50 = 430;
    // the tall phone shows more height and gives about 568.9 - 50 = 518.9.
    EXPECT_NEAR(top->Position().y, s.h / 2 / s.zoom - 50, 1e-3) << "the screen's top edge, less the padding";
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutHelpersTest,
                         ::testing::Values(Screen{640, 960, 1.f, 0.f, 1.f},              // the design itself
                                           Screen{768, 1024, 1024.f / 960.f, 160.f, 1.125f},  // 4:3 tablet
                                           Screen{1080, 1920, 1.6875f, 0.f, 1.f}));     // tall phone

// Five frames must fall short of the tenth of a second and eight must pass it, so this relies on a
// default frame time of roughly 0.0125 to 0.02 s.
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
    // Adoption sets the local x to zero and does not keep the world position, which would have
    // left 200 - 50 = 150. The height of 30 is kept.
    EXPECT_FLOAT_EQ(item->localPosition.x, 0.f);
    EXPECT_FLOAT_EQ(item->localPosition.y, 30.f);
}

class HelperTest : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    Engine engine;
};

// Compares channel by channel with a small tolerance, since fades and hues reach their values
// through float arithmetic.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3);
    EXPECT_NEAR(actual.g, expected.g, 1e-3);
    EXPECT_NEAR(actual.b, expected.b, 1e-3);
    EXPECT_NEAR(actual.a, expected.a, 1e-3);
}

// The follower takes "Cleared" as its target and keeps level with it along x only, also when
// the target moves in the same frame (it follows after every update).
TEST_F(HelperTest, FollowScriptTracksClearedAlongXAfterTheFrameMoves) {
    auto* cleared = GameObject::Create("Cleared");
    cleared->localPosition = {120, 400, 5};
    auto* elsewhere = GameObject::Create("Elsewhere");
    auto* follower = GameObject::Create("Follower");
    follower->localPosition = {-50, -30, 2};
    // A deliberate wrong target: the follower is expected at x = 120, the place of "Cleared", so
    // this assignment must lose to the object found by name.
    follower->AddComponent<FollowScript>()->target = elsewhere;
    engine.Frame();
    EXPECT_EQ(follower->Position(), Vec3(120, -30, 2));
    Tweens::Move(cleared, {-200, 0, 0}, 0.5f);
    // Stops halfway through the half-second move, while the target still changes every frame. A
    // follower that copied x before the tween ran would be one frame behind and fail the
    // comparison below.
    engine.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(follower->Position().x, cleared->Position().x);
    engine.RunSeconds(0.5);
    // 0.75 s have passed in all, so the move has ended. The follower's own y and z were never
    // touched.
    EXPECT_EQ(follower->Position(), Vec3(-200, -30, 2));
}

TEST_F(HelperTest, FollowColorCopiesTheWholeColourAndFollowOpacityOnlyItsAlpha) {
    auto* source = GameObject::Create("Source")->AddComponent<SpriteRenderer>("Gem");
    source->color = Color::Hex(0xff8800, 1);
    auto* whole = GameObject::Create("Whole")->AddComponent<SpriteRenderer>("Gem");
    whole->gameObject()->AddComponent<FollowColor>()->lookAt = source;
    auto* alphaOnly = GameObject::Create("Alpha")->AddComponent<SpriteRenderer>("Gem");
    // A colour unlike the source's, so that copying more than the alpha would show.
    alphaOnly->color = Color::Hex(0x2040a0, 1);
    alphaOnly->gameObject()->AddComponent<FollowOpacity>()->lookAt = source;
    // The fade changes the alpha from 1 to 0.25 and leaves red, green and blue. The 0.6 s run
    // below outlasts its 0.4 s, so both followers have settled.
    Tweens::Fade(source, 0.25f, 0.4f);
    engine.RunSeconds(0.6);
    ExpectColor(whole->color, Color::Hex(0xff8800, 0.25f));
    ExpectColor(alphaOnly->color, Color::Hex(0x2040a0, 0.25f));
}

TEST(HueTest, TheHueRunsRoundTheWheelAtItsSpeed) {
    struct Case {
        double time;
        float speed;
        Color color;
    };
    const Case cases[] = {
        {0, 0.1f, {1, 0, 0, 1}},         // red
        {2.5, 0.1f, {0.5f, 1, 0, 1}},    // a quarter turn: between yellow and green
        {10 / 3.0, 0.1f, {0, 1, 0, 1}},  // a third: green
        {5, 0.1f, {0, 1, 1, 1}},         // half: cyan
        {10, 0.1f, {1, 0, 0, 1}},        // a whole turn: red again
        {1.25, 0.5f, {0, 0.25f, 1, 1}},  // faster: 0.625 of a turn, nearly blue
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        ExpectColor(FullHue(HueAt(c.time, c.speed)), c.color);
    }
}

TEST_F(HelperTest, HueCyclingKeepsTheLightsStrengthAndTheImageTakesItsAlpha) {
    auto* light = GameObject::Create("Light")->AddComponent<SpriteRenderer>("Flash");
    // Set before the cycler is added. HueCycling has to carry this alpha through its colour
    // changes, while HueCyclingImage below writes its own alpha field.
    light->color.a = 0.6f;
    light->gameObject()->AddComponent<HueCycling>();
    auto* image = GameObject::Create("Image")->AddComponent<SpriteRenderer>("Panel");
    auto* cycling = image->gameObject()->AddComponent<HueCyclingImage>();
    cycling->alpha = 0.5f;
    cycling->speed = 0.2f;
    engine.RunUntil([&] { return engine.time >= 2.5; });
    // The loop stops on the first frame at or after 2.5 s, which may be slightly later, so the
    // expected colours are worked out from the time really reached.
    float t = float(engine.time);
    // The 0.1 is HueCycling's default speed, as the test sets none. Near 2.5 s the light is a
    // quarter turn round and the image, at 0.2, half a turn.
    ExpectColor(light->color, [&] { Color c = FullHue(HueAt(t, 0.1f)); c.a = 0.6f; return c; }());
    ExpectColor(image->color, [&] { Color c = FullHue(HueAt(t, 0.2f)); c.a = 0.5f; return c; }());
}

TEST_F(HelperTest, TimedPiecesRemoveEnableAndSwitchOffTheirObjects) {
    auto* notice = GameObject::Create("Notice");
    notice->AddComponent<KillSelfAfterTime>();
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where the
    // plain pointer would dangle.
    Ref<GameObject> noticeRef(notice);

    auto* later = GameObject::Create("Later")->AddComponent<SpriteRenderer>("Gem");
    later->SetEnabled(false);
    auto* activator = GameObject::Create("Activator")->AddComponent<ActivateComponentAfterTime>();
    activator->behaviour = later;
    activator->delay = 0.5f;

    auto* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<DeactivateMe>();
    auto* iosOnly = GameObject::Create("iOS only");
    iosOnly->AddComponent<DeactivateIfNotIOS>();

    engine.Frame();
    EXPECT_FALSE(hidden->ActiveSelf());
    // The object stays active just where RUNS_ON_IOS is true, so one expectation serves every
    // build.
    EXPECT_EQ(iosOnly->ActiveSelf(), RUNS_ON_IOS);
    // One frame plus 0.4 s stays below the 0.5 s delay; the next 0.2 s carry it past.
    engine.RunSeconds(0.4);
    EXPECT_FALSE(later->enabled());
    engine.RunSeconds(0.2);
    EXPECT_TRUE(later->enabled());
    // No lifetime is set on the notice, so this pins the default: still there at 9.9 s and gone
    // about 0.2 s later.
    engine.RunUntil([&] { return engine.time >= 9.9; });
    EXPECT_TRUE(noticeRef);
    engine.RunSeconds(0.2);
    EXPECT_FALSE(noticeRef);
}

}  // namespace
}  // namespace pb
