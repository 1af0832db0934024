// Scripted input: tests and tools queue events; the engine receives them at its next frame.
#pragma once

#include <deque>

#include "platform/Input.h"

namespace pb {

class HeadlessInput : public InputSource {
public:
    void Poll(std::vector<InputEvent>& out) override {
        out.insert(out.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }
    void SetTextInput(bool on) override { textInput = on; }

    void PointerDown(Vec2 screen) { Push(InputEvent::Type::PointerDown, screen); }
    void PointerMove(Vec2 screen) { Push(InputEvent::Type::PointerMove, screen); }
    void PointerUp(Vec2 screen) { Push(InputEvent::Type::PointerUp, screen); }
    // A press, a move and a release before the next frame, as a fast flick of a finger gives.
    void Flick(Vec2 from, Vec2 to) {
        PointerDown(from);
        PointerMove(to);
        PointerUp(to);
    }
    void SecondaryDown(Vec2 screen) { Push(InputEvent::Type::SecondaryDown, screen); }
    void SecondaryUp(Vec2 screen) { Push(InputEvent::Type::SecondaryUp, screen); }
    void KeyDown(Key key) { PushKey(InputEvent::Type::KeyDown, key); }
    void KeyUp(Key key) { PushKey(InputEvent::Type::KeyUp, key); }
    void Type(const std::string& text) {
        InputEvent e;
        e.type = InputEvent::Type::Text;
        e.text = text;
        pending_.push_back(e);
    }
    void Quit() { Push(InputEvent::Type::Quit, {}); }

    bool textInput = false;

private:
    void Push(InputEvent::Type type, Vec2 p) {
        InputEvent e;
        e.type = type;
        e.position = p;
        pending_.push_back(e);
    }
    void PushKey(InputEvent::Type type, Key key) {
        InputEvent e;
        e.type = type;
        e.key = key;
        pending_.push_back(e);
    }
    std::deque<InputEvent> pending_;
};

}  // namespace pb
