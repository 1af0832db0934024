// Interface elements. A Canvas root holds the interface: its children are laid out in canvas
// units, the 640 x 960 design scaled to fit the screen with the aspect kept, origin at the
// screen's centre. A UIElement has a size and an anchor (0..1 of its parent's rectangle, or of
// the whole screen for elements right under the canvas) plus an anchored position.
#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "platform/Input.h"

namespace pb {

class Canvas : public Component<Canvas> {
public:
    Canvas() { SetKind(Kind::Canvas); }
    int sortingOrder = 0;
    // Pixels per canvas unit for the current screen.
    static float ScaleFactor();
    // The whole screen in canvas units.
    static Vec2 Size();
    static Vec2 ScreenToCanvas(Vec2 screen);
    static Vec2 CanvasToScreen(Vec2 canvas);
};

class UIElement : public Component<UIElement> {
public:
    UIElement() { SetKind(Kind::UIElement); }
    Vec2 size{100, 100};
    Vec2 anchor{0.5f, 0.5f};
    Vec2 anchoredPosition;
    bool raycastTarget = true;  // counts for "pointer over the interface" and for buttons

    void LateUpdate() override {}
    // The element's rectangle in canvas units (after layout).
    Rect CanvasRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // Places the object from its anchor; the engine calls it before drawing.
    void Layout();
    // The local position Layout gives the object for an anchored position.
    Vec2 LaidOutAt(Vec2 anchored) const;
};

// Clips what the element's children draw to the element's rectangle, and lets no tap reach
// them outside it: the window of a scrolling list.
class RectMask : public Component<RectMask> {};

class Button : public Component<Button> {
public:
    Button() { SetKind(Kind::Button); }
    std::vector<std::function<void()>> onClick;
    bool interactable = true;
    // Keys that press it whenever a tap could (engine/KeyboardFocus.h).
    std::vector<Key> shortcuts;
    float pressedScale = 0.94f;

    void Update() override;
    void OnDisable() override;
    void Click();  // runs onClick as a tap would

private:
    bool pressing_ = false;
    Vec3 restScale_{1, 1, 1};
};

}  // namespace pb
