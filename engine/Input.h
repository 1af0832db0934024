// Input as the game reads it, refreshed at the start of every frame from the platform's events.
// Pointer positions are screen pixels, origin at the lower-left corner.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Types.h"

namespace pb {

class UIElement;

// A button of the pointer going down or up, where it happened.
struct PointerEdge {
    int button = 0;     // 0 primary pointer or touch, 1 secondary button
    bool down = false;  // pressed; false: released
    Vec2 position;      // screen pixels
};

struct InputState {
    bool held[2] = {false, false};      // 0 primary pointer or touch, 1 secondary button
    bool pressed[2] = {false, false};   // went down this frame
    bool released[2] = {false, false};  // went up this frame
    Vec2 position;
    // A frame can hold a whole quick drag (press, move and release) or the end of one touch and
    // the start of the next, so the state at the end of the frame does not tell where a press
    // or a release happened: these do.
    std::vector<PointerEdge> edges;               // this frame's presses and releases, in order
    Vec2 pressPosition[2], releasePosition[2];    // the latest of each, kept across frames
    std::set<Key> keysHeld, keysDown, keysUp;
    std::set<Key> keysDownWithShift;    // went down this frame while a shift key was held
    std::string text;                   // typed this frame
    bool textInput = false;             // a text field has the keyboard
    bool overUI = false;                // the pointer is over an interface element
    const UIElement* topUI = nullptr;   // the topmost interface element under the pointer
};

class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    // Where the button last went down or up (this frame or before), in screen pixels.
    static Vec2 GetMouseButtonDownPosition(int button);
    static Vec2 GetMouseButtonUpPosition(int button);
    // This frame's presses and releases in the order they came: a quick drag shows here as a
    // press and a release although GetMouseButton(0) was never true at a frame.
    static const std::vector<PointerEdge>& GetPointerEdges();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // The key went down this frame while a shift key was held: told from the order of the
    // frame's key events, as a quickly typed chord (Shift, the key, both up again) can fall
    // within one frame or across two.
    static bool GetKeyDownWithShift(Key key);
    // The device back key (Escape on desktop) went down this frame.
    static bool BackPressed() { return GetKeyDown(Key::Back); }
    static const std::string& inputString();
    // A text field takes the keyboard (and, on phones, shows the on-screen one): while it has
    // it, keys are text, not the game's shortcuts.
    static void SetTextInput(bool on);
    static bool IsTextInputActive();
    // Whether the pointer is over an interface element (a button, a panel) this frame.
    static bool IsPointerOverUI();
    // The same for any screen point, such as where a press of this frame happened.
    static bool IsPointerOverUI(Vec2 screen);
};

}  // namespace pb
