// Interface widgets beyond the button: an on/off switch, a horizontal strip that snaps to one
// child at a time, and a horizontal row that scrolls freely over a longer content.
#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"

namespace pb {

class UIElement;

// An on/off switch. A tap flips it; onValueChanged hears every change made by a tap or by
// SetIsOn, not those made with SetIsOnWithoutNotify.
class Toggle : public Component<Toggle> {
public:
    std::vector<std::function<void(bool)>> onValueChanged;
    bool interactable = true;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    void Awake() override;

private:
    bool isOn_ = false;
};

// A horizontal strip of children (pages) side by side, `spacing` apart. Dragging scrolls it;
// letting go glides it to the nearest page (a quick flick goes on to the next one). The page
// at the centre is the selection.
class SnappingStrip : public Component<SnappingStrip> {
public:
    float spacing = 120;
    float glideRate = 14;  // the share of the remaining way covered per second, roughly
    // Called with the new page when the strip comes to rest on a page other than the last one.
    std::vector<std::function<void(int)>> onSelectionChanged;

    void Update() override;
    // Counts the active children and puts them in place; call after showing or hiding some.
    void SetupLayout();
    int PageCount() const { return pages_; }
    int CurrentPage() const { return current_; }
    // Glides (or jumps, with animate false) to a page, limited to the pages there are.
    void GoToScreen(int page, bool animate = true);
    bool IsMoving() const { return dragging_ || gliding_; }

private:
    void Place();
    void Settle(int page);
    bool PressedOnMe(Vec2 screen) const;
    void BeginDrag(float x);
    void DragTo(float x, float dt);
    void EndDrag();

    int pages_ = 0;
    int current_ = 0;
    float offset_ = 0, target_ = 0;
    bool dragging_ = false, gliding_ = false;
    float pressX_ = 0, offsetAtPress_ = 0, lastX_ = 0, velocity_ = 0;
};

// A row wider than the space it has: dragging scrolls `content` (a child holding the items,
// laid out from the area's left edge) within the content's length, and a flick glides on and
// slows down. A press that dragged is no tap: the items' buttons ask WasDragged first.
class ScrollArea : public Component<ScrollArea> {
public:
    GameObject* content = nullptr;
    float contentLength = 0;  // design units, from the left edge; MeasureContentLength fills it
    float deceleration = 5;   // how quickly a flick's speed dies away, per second

    void Update() override;
    // How far the content's active children reach, each with its interface element's width.
    float MeasureContentLength() const;
    // Scrolls to `offset` (0: the start), kept within the content.
    void ScrollTo(float offset);
    float Offset() const { return offset_; }
    float MaximumOffset() const;
    // Whether the press now held, or the one last let go, scrolled the row.
    bool WasDragged() const { return moved_; }
    bool IsMoving() const { return dragging_ || gliding_; }

private:
    void Place();
    bool PressedOnMe() const;

    float offset_ = 0;
    bool pressed_ = false, dragging_ = false, gliding_ = false, moved_ = false;
    float pressX_ = 0, offsetAtPress_ = 0, lastX_ = 0, velocity_ = 0;
};

}  // namespace pb
