// The keyboard's reach into the interface. Tab moves a focus to the next button a tap could
// reach now (on screen, not under a popup's shade), in reading order, and Shift+Tab to the one
// before; Enter presses the focused button. A button's shortcut keys press it whenever a tap
// could reach it, so a key never acts under a dialog that covers its button. A ring is drawn
// round the focused button, over its own canvas.
//
// The engine runs it once a frame, after reading input and before any behaviour's Update, so a
// behaviour that reads Enter for itself can tell whether a button took it.
#pragma once

#include <string>

#include "platform/Types.h"

namespace pb {

class Button;
class Engine;
class GameObject;
struct SpriteDraw;

class KeyboardFocus {
public:
    KeyboardFocus() = delete;

    // The ring's picture (a nine-sliced frame) and tint; no ring is drawn without a picture.
    static std::string ringSprite;
    static Color ringColor;
    // How far the ring stands off the button's edge, in canvas units.
    static constexpr float RING_MARGIN = 7;

    static Button* Focused();
    static void Clear();
    // Enter pressed a button this frame.
    static bool TookEnter();
    // Whether a tap at the middle of the button would press it now.
    static bool Reachable(const Button& button);

    static void Update(Engine& engine);
    // The ring, when the focused button is drawn by this canvas.
    static bool RingOn(const GameObject* canvas, SpriteDraw& ring);
};

}  // namespace pb
