// The keyboard's reach into the interface: Tab and Shift+Tab walk the buttons a tap could reach,
// in reading order, Enter presses the focused one, shortcut keys press their buttons only while
// a tap could, and the ring is drawn round the focus over its own canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/KeyboardFocus.h"
#include "engine/UI.h"
#include "platform/headless/HeadlessPlatform.h"

namespace pb {
namespace {

class KeyboardFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        KeyboardFocus::ringSprite = "Focus-Ring";
        KeyboardFocus::Clear();
        canvas = AddCanvas("Screen", 0);
    }
    void TearDown() override {
        KeyboardFocus::Clear();
        KeyboardFocus::ringSprite.clear();
    }
    GameObject* AddCanvas(const std::string& name, int order) {
        auto* o = GameObject::Create(name);
        o->AddComponent<Canvas>()->sortingOrder = order;
        return o;
    }
    // A button that writes its name into `pressed` when pressed.
    Button* AddButton(const std::string& name, GameObject* parent, Vec2 at, Vec2 size = {120, 60}) {
        auto* o = GameObject::Create(name, parent);
        auto* element = o->AddComponent<UIElement>();
        element->size = size;
        element->anchoredPosition = at;
        o->AddComponent<SpriteRenderer>("Button", size);
        auto* button = o->AddComponent<Button>();
        button->onClick.push_back([this, name] { pressed.push_back(name); });
        return button;
    }
    void Press(Key key, bool shift = false) {
        if (shift) platform.input.KeyDown(Key::Shift);
        platform.input.KeyDown(key);
        platform.input.KeyUp(key);
        if (shift) platform.input.KeyUp(Key::Shift);
        engine.Frame();
    }
    std::string FocusName() const {
        Button* b = KeyboardFocus::Focused();
        return b ? b->gameObject()->name : "";
    }

    HeadlessPlatform platform;
    Engine engine;
    GameObject* canvas = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(KeyboardFocusTest, TabWalksTheReachableButtonsInReadingOrderAndEnterPressesTheFocusedOne) {
    AddButton("Bottom", canvas, {0, -300});
    AddButton("Top Right", canvas, {200, 300});
    AddButton("Top Left", canvas, {-200, 310});  // a little higher, the same row
    AddButton("Middle", canvas, {0, 0});
    AddButton("Off Screen", canvas, {5000, 0});
    AddButton("Hidden", canvas, {0, 150})->gameObject()->SetActive(false);
    AddButton("Locked", canvas, {0, -150})->interactable = false;
    engine.Frame();
    EXPECT_EQ(FocusName(), "");
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        Press(Key::Tab);
        order.push_back(FocusName());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Top Left", "Top Right", "Middle", "Bottom", "Top Left"}));
    Press(Key::Tab, true);
    EXPECT_EQ(FocusName(), "Bottom");  // back round the end
    Press(Key::Enter);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Bottom"}));
    EXPECT_TRUE(KeyboardFocus::TookEnter());
    engine.Frame();
    EXPECT_FALSE(KeyboardFocus::TookEnter());
    KeyboardFocus::Clear();
    Press(Key::Tab, true);
    EXPECT_EQ(FocusName(), "Bottom");  // from nothing, backwards: the last
}

TEST_F(KeyboardFocusTest, APopupsShadeTakesTheFocusAndTheShortcutsOfWhatItCovers) {
    Button* retry = AddButton("Retry", canvas, {0, 0});
    retry->shortcuts = {Key::R};
    engine.Frame();
    Press(Key::Tab);
    ASSERT_EQ(FocusName(), "Retry");
    Press(Key::R);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Retry"}));

    // A popup over the whole screen, on a canvas drawn later, with a shade that takes taps.
    GameObject* popupCanvas = AddCanvas("Popup Canvas", 10);
    auto* shade = GameObject::Create("Shade", popupCanvas);
    shade->AddComponent<UIElement>()->size = {1400, 1400};
    shade->AddComponent<SpriteRenderer>("Shade", Vec2{1400, 1400});
    AddButton("Stay", popupCanvas, {0, -100});
    engine.Frame();
    EXPECT_EQ(FocusName(), "") << "a covered button loses the focus";
    Press(Key::R);
    EXPECT_EQ(pressed.size(), 1u) << "a covered button's shortcut does nothing";
    Press(Key::Tab);
    EXPECT_EQ(FocusName(), "Stay");
    Press(Key::Tab);
    EXPECT_EQ(FocusName(), "Stay");  // the only one a tap could reach

    popupCanvas->SetActive(false);
    engine.Frame();
    Press(Key::R);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Retry", "Retry"}));
}

// A level's name typed over a dialog: its letters are text, not the shortcuts of the buttons
// a tap could still reach; Enter and the back key still answer them.
TEST_F(KeyboardFocusTest, WhileATextFieldHasTheKeyboardOnlyEnterAndBackAreShortcuts) {
    AddButton("Retry", canvas, {0, 0})->shortcuts = {Key::R, Key::Space};
    AddButton("Publish", canvas, {0, -200})->shortcuts = {Key::Enter};
    AddButton("Return", canvas, {0, 200})->shortcuts = {Key::Back};
    engine.Frame();
    Input::SetTextInput(true);
    Press(Key::R);
    Press(Key::Space);
    EXPECT_TRUE(pressed.empty());
    Press(Key::Enter);
    Press(Key::Back);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Publish", "Return"}));
    Input::SetTextInput(false);
    Press(Key::R);
    EXPECT_EQ(pressed.back(), "Retry");
}

TEST_F(KeyboardFocusTest, TheRingIsDrawnRoundTheFocusOverItsCanvasAndUnderLaterOnes) {
    AddButton("Play", canvas, {0, -200}, {320, 88});
    GameObject* later = AddCanvas("Later", 5);
    auto* corner = GameObject::Create("Corner Badge", later);
    corner->AddComponent<UIElement>()->size = {40, 40};
    corner->GetComponent<UIElement>()->anchoredPosition = {300, 460};
    corner->AddComponent<SpriteRenderer>("Badge", Vec2{40, 40});
    engine.Frame();
    EXPECT_FALSE(platform.renderer.SpriteOf("Keyboard Focus"));
    Press(Key::Tab);
    auto ring = platform.renderer.SpriteOf("Keyboard Focus");
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->sprite, "Focus-Ring");
    EXPECT_TRUE(ring->onCanvas);
    EXPECT_EQ(ring->center, Canvas::CanvasToScreen({0, -200}));
    float margin = 2 * KeyboardFocus::RING_MARGIN * Canvas::ScaleFactor();
    EXPECT_EQ(ring->size, Vec2(320 * Canvas::ScaleFactor() + margin, 88 * Canvas::ScaleFactor() + margin));
    // Drawn after the button, before the later canvas.
    std::vector<std::string> order;
    for (auto& item : platform.renderer.lastFrame) order.push_back(item.common().object);
    auto at = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(at("Play"), at("Keyboard Focus"));
    EXPECT_LT(at("Keyboard Focus"), at("Corner Badge"));
}

}  // namespace
}  // namespace pb
