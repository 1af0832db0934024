// Interface widgets beyond the button: an on/off switch and a horizontal strip that snaps to
// one child at a time.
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

}  // namespace pb
