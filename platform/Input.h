// Raw input as the platform delivers it: a queue of events the engine drains once a frame.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

namespace pb {

// Shift is either shift key; Z and R are the letters as the keyboard's own layout places them.
enum class Key { Left, Right, Up, Down, Space, Back, Enter, Backspace, Tab, Delete, Shift, Z, R, Other };

struct InputEvent {
    enum class Type {
        PointerDown,  // primary button or first finger; position in screen pixels
        PointerMove,
        PointerUp,
        SecondaryDown,
        SecondaryUp,
        KeyDown,
        KeyUp,
        Text,  // text typed this frame (UTF-8)
        Quit,  // the window was closed
    };
    Type type = Type::PointerMove;
    Vec2 position;  // screen pixels, origin at the lower-left corner, y up
    Key key = Key::Other;
    std::string text;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that arrived since the last call.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
    // The text input field wants typed text (shows the on-screen keyboard on phones).
    virtual void SetTextInput(bool on) {}
};

}  // namespace pb
