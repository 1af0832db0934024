// Window input into the engine's events: the left mouse button or the first finger is the
// pointer, the right button the secondary one; Escape and the Android back key are the back key.
// Positions become drawable pixels with y up, whatever the window's DPI. Window events that
// spoil what the window shows ask it to be drawn again.
#pragma once

#include <cstdint>

#include "platform/Input.h"

namespace pb {

class SdlWindow;

class SdlInput : public InputSource {
public:
    explicit SdlInput(SdlWindow& window);
    void Poll(std::vector<InputEvent>& out) override;
    void SetTextInput(bool on) override;

    static Key KeyOf(int sdlKeycode);

private:
    SdlWindow& window_;
    int64_t finger_ = -1;  // the finger that acts as the pointer, -1 for none
    bool textInput_ = false;
};

}  // namespace pb
