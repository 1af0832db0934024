// Window events into the engine's input events, through a real SDL window: positions become
// drawable pixels with y up, the first finger is the pointer, Escape and the Android back key
// are the back key; presses and releases keep their points however quickly they follow.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"

namespace pb {
namespace {

// gtest builds this fixture anew for each test, so the window, the finger being followed and the
// translated events start fresh. The Push helpers put hand-made events in SDL's own queue; a test
// reads them back translated, either through Poll or through a frame of the engine.
class RealInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The window is a member, built with each fixture object, so the driver has to be named
        // here, before the first one exists. The last argument 0 keeps a driver that the
        // environment has already set.
        if (!std::getenv("DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    void SetUp() override {
        ASSERT_TRUE(window.ok());
        // The tests check exact counts and indexes, and a start-up event left in the queue would
        // shift them.
        std::vector<InputEvent> drain;
        input.Poll(drain);  // the window's own start-up events
    }
    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> out;
        input.Poll(out);
        // A pointer move at the default position is not one the tests pushed and would upset their
        // counts. A test that wants to see a move must therefore push it to some other point.
        std::erase_if(out, [](const InputEvent& e) { return e.type == InputEvent::Type::PointerMove && e.position == Vec2{}; });
        return out;
    }
    // Takes window points with y down, as SDL reports them. A `which` of 0 stands for an ordinary
    // mouse, while SDL_TOUCH_MOUSEID marks the mouse event SDL makes out of a touch. SDL_PushEvent
    // copies the event, so the local one may go out of scope.
    void PushMouse(Uint32 type, int x, int y, Uint8 button, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window.window());
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void PushKey(SDL_Keycode key, bool down = true) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    // Finger positions are fractions of the window from 0 to 1 with y down, not points as for the
    // mouse.
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    // The window must stay declared before the input, which is constructed from it and destroyed
    // first.
    SdlWindow window{SdlWindow::Options{320, 480, "input test"}};
    SdlInput input{window};
};

TEST_F(RealInput, MouseButtonsBecomePointerEventsWithYUp) {
    // Sizes are asked of the window because a dense display can have more than one pixel per
    // point. With one pixel per point and a height of 480, a y of 20 becomes 460 and 470 becomes
    // 10.
    Vec2 drawable = window.DrawableSize();
    Vec2 perPoint = window.PixelsPerPoint();
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT);
    PushMouse(SDL_MOUSEBUTTONUP, 10, 20, SDL_BUTTON_LEFT);
    PushMouse(SDL_MOUSEBUTTONDOWN, 300, 470, SDL_BUTTON_RIGHT);
    PushMouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // a finger's echo
    auto events = Poll();
    // Four presses and releases were pushed; the finger's echo must yield nothing, or a touch
    // would count twice.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
    EXPECT_FLOAT_EQ(events[0].position.x, 10 * perPoint.x);
    EXPECT_FLOAT_EQ(events[0].position.y, drawable.y - 20 * perPoint.y);
    EXPECT_EQ(events[1].type, InputEvent::Type::PointerUp);
    EXPECT_EQ(events[2].type, InputEvent::Type::SecondaryDown);
    EXPECT_FLOAT_EQ(events[2].position.y, drawable.y - 470 * perPoint.y);
}

TEST_F(RealInput, OnlyTheFirstFingerIsThePointer) {
    Vec2 drawable = window.DrawableSize();
    PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is ignored
    PushFinger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    PushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);  // after the first lifts, a new touch counts
    auto events = Poll();
    // Of seven events four remain: finger 7's press, move and release, then finger 8's new press.
    // Finger 8's own move and release in between must not end finger 7's drag.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
    EXPECT_FLOAT_EQ(events[0].position.x, 0.25f * drawable.x);
    // 0.75 down from the top is 0.25 up from the bottom.
    EXPECT_FLOAT_EQ(events[0].position.y, 0.25f * drawable.y);
    EXPECT_EQ(events[1].type, InputEvent::Type::PointerMove);
    EXPECT_EQ(events[2].type, InputEvent::Type::PointerUp);
    EXPECT_EQ(events[3].type, InputEvent::Type::PointerDown);
    EXPECT_FLOAT_EQ(events[3].position.y, 0.9f * drawable.y);
}

// A flick of the mouse or of a finger that SDL delivers whole between two frames reaches the
// game as a press and a release at their own points.
TEST_F(RealInput, AQuickDragBetweenTwoFramesKeepsItsPressAndReleasePoints) {
    // The engine runs on the headless platform with only its input replaced, so Frame polls the
    // real SDL queue.
    HeadlessPlatform headless;
    Platform().input = &input;
    Engine engine;
    Vec2 drawable = window.DrawableSize();
    Vec2 perPoint = window.PixelsPerPoint();
    auto fromWindow = [&](int x, int y) { return Vec2{x * perPoint.x, drawable.y - y * perPoint.y}; };

    PushMouse(SDL_MOUSEBUTTONDOWN, 40, 300, SDL_BUTTON_LEFT);
    // The move lies between press and release, so a position overwritten by a later event would
    // show in the checks below.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window.window());
    motion.motion.x = 120;
    motion.motion.y = 290;
    SDL_PushEvent(&motion);
    PushMouse(SDL_MOUSEBUTTONUP, 200, 280, SDL_BUTTON_LEFT);
    engine.Frame();
    // Both edges are reported in the one frame, although the button is no longer held when the
    // frame ends.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetMouseButtonDownPosition(0), fromWindow(40, 300));
    EXPECT_EQ(Input::GetMouseButtonUpPosition(0), fromWindow(200, 280));

    PushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    PushFinger(SDL_FINGERMOTION, 3, 0.5f, 0.4f);
    PushFinger(SDL_FINGERUP, 3, 0.5f, 0.3f);
    engine.Frame();
    // Two edges, not four: those of the mouse drag in the previous frame are gone.
    ASSERT_EQ(Input::GetPointerEdges().size(), 2u);
    EXPECT_TRUE(Input::GetPointerEdges()[0].down);
    EXPECT_FLOAT_EQ(Input::GetMouseButtonDownPosition(0).y, 0.5f * drawable.y);
    EXPECT_FLOAT_EQ(Input::GetMouseButtonUpPosition(0).y, 0.7f * drawable.y);
    // The fixture's input dies with the test, so the global platform must not keep pointing at it.
    Platform().input = nullptr;
}

TEST_F(RealInput, KeysTextAndQuit) {
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_AC_BACK);
    PushKey(SDLK_LEFT);
    PushKey(SDLK_SPACE, false);
    PushKey(SDLK_q);
    PushKey(SDLK_z);
    PushKey(SDLK_r);
    PushKey(SDLK_RSHIFT);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "é");
    SDL_PushEvent(&text);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    auto events = Poll();
    // Ten events pushed, ten expected, in the same order: Q, which has no key of its own here,
    // still arrives, as Key::Other.
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events[0].key, Key::Back);
    EXPECT_EQ(events[1].key, Key::Back);
    EXPECT_EQ(events[2].key, Key::Left);
    EXPECT_EQ(events[3].type, InputEvent::Type::KeyUp);
    EXPECT_EQ(events[3].key, Key::Space);
    EXPECT_EQ(events[4].key, Key::Other);
    EXPECT_EQ(events[5].key, Key::Z);
    EXPECT_EQ(events[6].key, Key::R);
    EXPECT_EQ(events[7].key, Key::Shift);
    EXPECT_EQ(events[8].type, InputEvent::Type::Text);
    EXPECT_EQ(events[8].text, "é");
    EXPECT_EQ(events[9].type, InputEvent::Type::Quit);
}

}  // namespace
}  // namespace pb
