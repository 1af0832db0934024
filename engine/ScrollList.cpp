/*
 * Turns pointer movement and time into one scroll offset, which Place then writes to the content
 * and the thumb. Each update follows one course, in this order: a drag, the automatic roll, the
 * spring back from beyond an end, or the glide left over from a drag. A press on the list ends the
 * roll.
 */
#include "engine/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/UI.h"

namespace pb {

namespace {
// Beyond an end a drag moves the rows by this share of the finger's travel.
constexpr float OVERDRAG = 0.4f;
// How quickly rows pulled past an end come back (share of the way a second, roughly).
constexpr float SPRING = 12;
}  // namespace

void ScrollList::Awake() { element_ = GetComponent<UIElement>(); }

float ScrollList::ViewHeight() const { return element_ ? element_->size.y : 0; }

float ScrollList::MaxOffset() const { return std::max(0.f, contentHeight - ViewHeight()); }

void ScrollList::SetContentHeight(float height) {
    contentHeight = std::max(0.f, height);
    // The roll runs from a view's height below zero up to the content height, so clamping here
    // would make it jump.
    if (!autoScrolling_) offset_ = std::clamp(offset_, 0.f, MaxOffset());
    Place();
}

void ScrollList::ScrollTo(float offset) {
    offset_ = std::clamp(offset, 0.f, MaxOffset());
    velocity_ = 0;
    Place();
}

void ScrollList::StartAutoScroll() {
    autoScrolling_ = true;
    dragging_ = false;
    velocity_ = 0;
    offset_ = 0;
    hold_ = autoScrollHold;
    Place();
}

void ScrollList::StopAutoScroll() { autoScrolling_ = false; }

bool ScrollList::PressedOnMe() const {
    if (!element_ || !element_->ContainsScreenPoint(Input::mousePosition())) return false;
    // A popup over the list takes its own presses.
    const UIElement* top = Engine::Current().input().topUI;
    // Climbing the parents lets a press on a row, or on something inside a row, count as a press
    // on the list.
    for (const GameObject* o = top ? top->gameObject() : nullptr; o; o = o->Parent())
        if (o == gameObject()) return true;
    return top == nullptr;
}

void ScrollList::Place() {
    if (auto* e = content ? content->GetComponent<UIElement>() : nullptr) {
        e->size.y = contentHeight;
        // The content's middle sits half its height below the top edge: with height 600 the y is
        // -300 at offset 0 and -200 at offset 100.
        e->anchoredPosition.y = -contentHeight / 2 + offset_;
    }
    auto* thumb = bar ? bar->GetComponent<UIElement>() : nullptr;
    if (!thumb) return;
    float view = ViewHeight();
    // Past the return below, the content is taller than the view, so the divisions by
    // contentHeight and MaxOffset never meet zero.
    bool fits = contentHeight <= view + 0.5f || autoScrolling_;
    bar->SetActive(!fits);
    if (fits) return;
    // A view of 400 over content of 1000 gives a thumb of 160 with 240 to travel; at offset 300 of
    // 600 its y is 200 - 80 - 120 = 0, the middle.
    float length = std::max(40.f, view * view / contentHeight);
    float share = std::clamp(offset_ / MaxOffset(), 0.f, 1.f);
    thumb->size.y = length;
    if (auto* picture = bar->GetComponent<SpriteRenderer>()) picture->size.y = length;
    thumb->anchoredPosition.y = view / 2 - length / 2 - share * (view - length);
}

void ScrollList::Update() {
    // Real time keeps the list moving while the game is paused.
    float dt = Time::unscaledDeltaTime();
    float y = Canvas::ScreenToCanvas(Input::mousePosition()).y;
    if (Input::GetMouseButtonDown(0) && PressedOnMe()) {
        dragging_ = true;
        autoScrolling_ = false;
        pressY_ = lastY_ = y;
        offsetAtPress_ = offset_;
        velocity_ = 0;
    }
    if (dragging_) {
        // Blending with earlier frames evens out a jerky last movement before the glide takes this
        // speed over.
        if (dt > 0) velocity_ = 0.6f * velocity_ + 0.4f * (y - lastY_) / dt;
        lastY_ = y;
        float wanted = offsetAtPress_ + (y - pressY_);
        float low = 0, high = MaxOffset();
        // Pressed at offset 10 and pulled down by 60, the wanted -50 becomes -20.
        if (wanted < low) wanted = low - (low - wanted) * OVERDRAG;
        if (wanted > high) wanted = high + (wanted - high) * OVERDRAG;
        offset_ = wanted;
        if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) dragging_ = false;
        Place();
        return;
    }
    if (autoScrolling_) {
        if (hold_ > 0) {
            hold_ -= dt;
            return;
        }
        offset_ += autoScrollSpeed * dt;
        // The last row has left the top, so the first starts again just below the view.
        if (offset_ > contentHeight) offset_ = -ViewHeight();
        Place();
        return;
    }
    float low = 0, high = MaxOffset();
    if (offset_ < low || offset_ > high) {
        // Past an end: spring back, whatever the flick wanted.
        float target = offset_ < low ? low : high;
        // The exponential keeps the pace alike at different frame rates: a frame of 1/60 second
        // covers about 18% of the way left.
        offset_ += (target - offset_) * (1.f - std::exp(-SPRING * dt));
        if (std::fabs(target - offset_) < 0.5f) offset_ = target;
        velocity_ = 0;
        Place();
    } else if (std::fabs(velocity_) > 1) {
        offset_ += velocity_ * dt;
        velocity_ *= std::exp(-deceleration * dt);
        Place();
    }
}

}  // namespace pb
