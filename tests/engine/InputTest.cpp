// Input state per frame, ray casts into the scene, and interface buttons.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "platform/headless/HeadlessPlatform.h"

namespace pb {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* cam = GameObject::Create("Main Camera");
        cam->localPosition = {0, 0, -10};
        camera = cam->AddComponent<Camera>();
    }
    HeadlessPlatform platform;
    Engine engine;
    Camera* camera = nullptr;
};

// A chord is told from the order of the key events, however they fall into frames.
TEST_F(InputTest, AKeyDownWithShiftIsToldFromTheOrderOfTheEvents) {
    struct Case {
        const char* name;
        std::vector<std::pair<bool, Key>> frame1, frame2;  // down (true) or up, in order
        bool shifted;
    } cases[] = {
        {"the whole chord in one frame", {{true, Key::Shift}, {true, Key::Tab}, {false, Key::Tab}, {false, Key::Shift}}, {}, true},
        {"shift in one frame, the key and both ups in the next", {{true, Key::Shift}},
         {{true, Key::Tab}, {false, Key::Tab}, {false, Key::Shift}}, true},
        {"shift let go before the key", {{true, Key::Shift}, {false, Key::Shift}, {true, Key::Tab}}, {}, false},
        {"shift after the key", {{true, Key::Tab}, {true, Key::Shift}}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool sawTab = false, shifted = false;
        for (const auto* frame : {&c.frame1, &c.frame2}) {
            for (auto [down, key] : *frame) {
                if (down)
                    platform.input.KeyDown(key);
                else
                    platform.input.KeyUp(key);
            }
            engine.Frame();
            sawTab |= Input::GetKeyDown(Key::Tab);
            shifted |= Input::GetKeyDownWithShift(Key::Tab);
        }
        EXPECT_TRUE(sawTab);
        EXPECT_EQ(shifted, c.shifted);
        platform.input.KeyUp(Key::Tab);
        platform.input.KeyUp(Key::Shift);
        engine.Frame();
    }
}

TEST_F(InputTest, PointerAndKeysArePressedHeldAndReleasedFrameByFrame) {
    platform.input.PointerDown({100, 200});
    platform.input.KeyDown(Key::Space);
    engine.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 200}));
    platform.input.PointerMove({140, 200});
    engine.Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_EQ(Input::mousePosition(), (Vec2{140, 200}));
    platform.input.PointerUp({150, 200});
    platform.input.KeyUp(Key::Space);
    platform.input.KeyDown(Key::Back);
    platform.input.Type("ab");
    engine.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_EQ(Input::inputString(), "ab");
    // A tap that goes down and up between two frames still counts as both.
    platform.input.SecondaryDown({1, 1});
    platform.input.SecondaryUp({1, 1});
    engine.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

// What a frame holds when several presses and releases came since the last one: where each
// happened and in which order, while the held state and the position are those at its end.
TEST_F(InputTest, PressesAndReleasesKeepTheirPointsAndOrderWithinAFrame) {
    auto edges = [] {
        std::vector<std::tuple<int, bool, Vec2>> out;
        for (const auto& e : Input::GetPointerEdges()) out.emplace_back(e.button, e.down, e.position);
        return out;
    };
    using Edges = std::vector<std::tuple<int, bool, Vec2>>;

    // A quick drag: press, move and release between two frames.
    platform.input.PointerDown({100, 200});
    platform.input.PointerMove({160, 205});
    platform.input.PointerUp({190, 210});
    engine.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetMouseButtonDownPosition(0), (Vec2{100, 200}));
    EXPECT_EQ(Input::GetMouseButtonUpPosition(0), (Vec2{190, 210}));
    EXPECT_EQ(Input::mousePosition(), (Vec2{190, 210}));
    EXPECT_EQ(edges(), (Edges{{0, true, {100, 200}}, {0, false, {190, 210}}}));

    // Nothing new: no edges, and the points of the last press and release stay.
    engine.Frame();
    EXPECT_TRUE(edges().empty());
    EXPECT_EQ(Input::GetMouseButtonDownPosition(0), (Vec2{100, 200}));

    // The end of one touch and the start of the next in one frame: release first, then press,
    // so the pointer is held at the frame's end; a second press while held (a finger echoing
    // the mouse) is no new edge.
    platform.input.PointerDown({10, 10});
    engine.Frame();
    platform.input.PointerUp({20, 10});
    platform.input.PointerDown({300, 400});
    platform.input.PointerDown({301, 401});
    platform.input.SecondaryDown({5, 5});
    engine.Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(edges(), (Edges{{0, false, {20, 10}}, {0, true, {300, 400}}, {1, true, {5, 5}}}));
    EXPECT_EQ(Input::GetMouseButtonUpPosition(0), (Vec2{20, 10}));
    EXPECT_EQ(Input::GetMouseButtonDownPosition(0), (Vec2{300, 400}));
    EXPECT_EQ(Input::GetMouseButtonDownPosition(1), (Vec2{5, 5}));
}

TEST_F(InputTest, RayCastReturnsTheNearestColliderUnderThePoint) {
    auto* cell = GameObject::Create("cell");
    cell->tag = "Goal";
    cell->AddComponent<BoxCollider>()->size = {80, 80};
    auto* ball = GameObject::Create("ball");
    ball->tag = "WhiteBall";
    ball->localPosition = {0, 0, -1};
    ball->AddComponent<CircleCollider>()->radius = 30;
    auto* far = GameObject::Create("far");
    far->localPosition = {200, 0, 5};
    far->AddComponent<CircleCollider>()->radius = 30;

    Vec2 centre = camera->WorldToScreen({0, 0, 0});
    auto hit = Physics::Raycast(centre);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, ball);
    EXPECT_EQ(hit->tag, "WhiteBall");
    EXPECT_FLOAT_EQ(hit->distance, 9.f);

    // Inside the cell's box but outside the ball's circle.
    hit = Physics::Raycast(camera->WorldToScreen({35, 35, 0}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, cell);

    // Beyond the allowed distance nothing is hit; an inactive object is never hit.
    EXPECT_FALSE(Physics::Raycast(camera->WorldToScreen({200, 0, 0}), 10.f));
    EXPECT_TRUE(Physics::Raycast(camera->WorldToScreen({200, 0, 0}), 20.f));
    ball->SetActive(false);
    EXPECT_EQ(Physics::Raycast(centre)->object, cell);
    EXPECT_FALSE(Physics::Raycast(camera->WorldToScreen({100, 100, 0})));
}

TEST_F(InputTest, ZoomedCameraConvertsScreenAndWorld) {
    platform.renderer.outputSize = {1080, 1920};
    camera->zoom = 1.6875f;
    Vec3 w = camera->ScreenToWorld({1080, 1920});
    EXPECT_FLOAT_EQ(w.x, 320.f);
    EXPECT_NEAR(w.y, 568.889f, 1e-3);
    Vec2 s = camera->WorldToScreen({-320, 0, 0});
    EXPECT_FLOAT_EQ(s.x, 0.f);
    EXPECT_FLOAT_EQ(s.y, 960.f);
}

TEST_F(InputTest, ButtonClicksOnlyWhenPressedAndReleasedOnTheTopmostElement) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* buttonObject = GameObject::Create("Play", canvas);
    auto* element = buttonObject->AddComponent<UIElement>();
    element->size = {200, 100};
    auto* button = buttonObject->AddComponent<Button>();
    int clicks = 0;
    button->onClick.push_back([&] { ++clicks; });
    engine.Frame();

    Vec2 centre = Canvas::CanvasToScreen({0, 0});
    platform.input.PointerDown(centre);
    engine.Frame();
    EXPECT_TRUE(Input::IsPointerOverUI());
    EXPECT_LT(buttonObject->localScale.x, 1.f) << "pressed look";
    platform.input.PointerUp(centre);
    engine.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(buttonObject->localScale.x, 1.f);
    // Any point can be asked about, such as where a press of the frame happened.
    EXPECT_TRUE(Input::IsPointerOverUI(centre));
    EXPECT_FALSE(Input::IsPointerOverUI(Canvas::CanvasToScreen({300, 300})));

    // Released off the button: no click.
    platform.input.PointerDown(centre);
    engine.Frame();
    platform.input.PointerUp(Canvas::CanvasToScreen({300, 300}));
    engine.Frame();
    EXPECT_EQ(clicks, 1);

    // A panel drawn over the button takes the touch.
    auto* blocker = GameObject::Create("Popup", canvas);
    blocker->AddComponent<UIElement>()->size = {640, 960};
    blocker->AddComponent<SpriteRenderer>("Panel");
    engine.Frame();
    platform.input.PointerDown(centre);
    engine.Frame();
    platform.input.PointerUp(centre);
    engine.Frame();
    EXPECT_EQ(clicks, 1);
}

// Between two frames: a quick tap clicks; a quick drag from elsewhere onto the button does not,
// nor one that starts on it and ends elsewhere.
TEST_F(InputTest, AButtonJudgesAQuickTouchByWhereItsPressAndReleaseHappened) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* buttonObject = GameObject::Create("Play", canvas);
    buttonObject->AddComponent<UIElement>()->size = {200, 100};
    int clicks = 0;
    buttonObject->AddComponent<Button>()->onClick.push_back([&] { ++clicks; });
    engine.Frame();
    Vec2 centre = Canvas::CanvasToScreen({0, 0}), away = Canvas::CanvasToScreen({300, 300});

    platform.input.PointerDown(centre);
    platform.input.PointerUp(centre);
    engine.Frame();
    EXPECT_EQ(clicks, 1);
    platform.input.Flick(away, centre);
    engine.Frame();
    EXPECT_EQ(clicks, 1);
    platform.input.Flick(centre, away);
    engine.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(buttonObject->localScale.x, 1.f) << "not left looking pressed";
}

TEST_F(InputTest, DrawingRecordsWhatEachObjectShowsFarToNear) {
    auto* cell = GameObject::Create("cell");
    cell->AddComponent<SpriteRenderer>("Grid-SSSS");
    auto* ball = GameObject::Create("ball");
    ball->localPosition = {80, 0, -1};
    auto* sprite = ball->AddComponent<SpriteRenderer>("Ball-White");
    sprite->color = Color::Hex(0xff0000, 0.5f);
    auto* label = GameObject::Create("label");
    label->AddComponent<Label>("12 / 7", 40);
    engine.Frame();
    auto& frame = platform.renderer.lastFrame;
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[0].sprite.object, "cell");
    auto ballDraw = platform.renderer.SpriteOf("ball");
    ASSERT_TRUE(ballDraw);
    EXPECT_EQ(ballDraw->sprite, "Ball-White");
    EXPECT_EQ(ballDraw->center, (Vec2{400, 480}));
    EXPECT_FLOAT_EQ(ballDraw->color.a, 0.5f);
    auto text = platform.renderer.TextOf("label");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "12 / 7");
    EXPECT_FLOAT_EQ(text->fontSize, 40.f);
}

}  // namespace
}  // namespace pb
