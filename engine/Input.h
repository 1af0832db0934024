// Input as the game reads it, refreshed at the start of every frame from the platform's events.
// Pointer positions are screen pixels, origin at the lower-left corner.
#pragma once

#include <set>
#include <string>

#include "platform/Input.h"
#include "platform/Types.h"

namespace pb {

class UIElement;

struct InputState {
    bool held[2] = {false, false};      // 0 primary pointer or touch, 1 secondary button
    bool pressed[2] = {false, false};   // went down this frame
    bool released[2] = {false, false};  // went up this frame
    Vec2 position;
    std::set<Key> keysHeld, keysDown, keysUp;
    std::string text;                   // typed this frame
    bool overUI = false;                // the pointer is over an interface element
    const UIElement* topUI = nullptr;   // the topmost interface element under the pointer
};

class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // The device back key (Escape on desktop) went down this frame.
    static bool BackPressed() { return GetKeyDown(Key::Back); }
    static const std::string& inputString();
    // Whether the pointer is over an interface element (a button, a panel) this frame.
    static bool IsPointerOverUI();
};

}  // namespace pb
