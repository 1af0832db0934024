// A vertical list that scrolls: its rows hang under `content`, which the list moves as the
// player drags; letting go glides on and settles back within the ends. Give the list's object
// a RectMask too, so rows outside it are cut off; it takes no drag outside itself.
//
// It can also roll by itself, as credits do: from the top, after a short hold, the rows move up
// at `autoScrollSpeed`, and once the last one has gone out of the top they come again from below.
#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"

namespace pb {

class UIElement;

class ScrollList : public Component<ScrollList> {
public:
    // --- set with the screen ---
    // The rows' parent: an element anchored at the top edge of the list, as wide as it; the
    // list sets its height to contentHeight and its vertical place to the scroll.
    GameObject* content = nullptr;
    float contentHeight = 0;
    // An optional thumb along the right edge: the list sizes it (and its picture) and moves it
    // with the scroll, and hides it while everything fits or the list rolls by itself.
    GameObject* bar = nullptr;
    float autoScrollSpeed = 40;  // units a second
    float autoScrollHold = 1.5f;  // seconds the first rows stand still before the roll
    float deceleration = 4;      // how fast a flick's glide dies away (per second)

    void Awake() override;
    void Update() override;

    // How far the rows are scrolled up: 0 shows the first row at the top.
    float Offset() const { return offset_; }
    float MaxOffset() const;
    void ScrollTo(float offset);
    void SetContentHeight(float height);

    void StartAutoScroll();
    void StopAutoScroll();
    bool AutoScrolling() const { return autoScrolling_; }
    bool Dragging() const { return dragging_; }

private:
    float ViewHeight() const;
    bool PressedOnMe() const;
    void Place();

    UIElement* element_ = nullptr;
    float offset_ = 0;
    float velocity_ = 0;
    float pressY_ = 0, offsetAtPress_ = 0, lastY_ = 0;
    bool dragging_ = false;
    bool autoScrolling_ = false;
    float hold_ = 0;  // of the roll, still to wait
};

}  // namespace pb
