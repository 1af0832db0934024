/*
 * Turns pointer input into widget state: a click flips a switch, and a horizontal drag moves an
 * offset that places a strip's pages or a scrolling row. The strip replays the frame's presses and
 * releases in order, while the scroll area samples the pointer once a frame. Both work in canvas
 * units, smooth the drag speed for a flick and glide in unscaled time.
 */
#include "engine/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/detail/Draw.h"

namespace pb {

void Toggle::Awake() {
    // The switch is a button on the same object: a click flips it.
    auto* button = GetComponent<Button>();
    if (!button) button = gameObject()->AddComponent<Button>();
    {
        // The callback lives in the button's list, so it tests the reference before use and reads
        // interactable at each click.
        Ref<Toggle> self(this);
        button->onClick.push_back([self] {
            if (self && self->interactable) self->SetIsOn(!self->isOn_);
        });
    }
}

void Toggle::SetIsOn(bool on) {
    // Setting the same value notifies nobody, so a listener that sets it back again cannot loop.
    if (on == isOn_) return;
    isOn_ = on;
    auto listeners = onValueChanged;
    for (auto& cb : listeners) cb(on);
}

// Keeps the current page if it still exists, else takes the last one, without telling the
// listeners. With page 4 current and 3 pages left, it lands on page 2, offset 240 at spacing 120.
void SnappingStrip::SetupLayout() {
    pages_ = 0;
    for (auto* child : gameObject()->Children())
        if (child->ActiveSelf()) ++pages_;
    current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
    target_ = offset_ = float(current_) * spacing;
    gliding_ = false;
    Place();
}

void SnappingStrip::Place() {
    int i = 0;
    for (auto* child : gameObject()->Children()) {
        if (!child->ActiveSelf()) continue;
        // Hidden children take no slot. At spacing 120 and offset 120 the first three pages stand
        // at -120, 0 and 120.
        float x = float(i++) * spacing - offset_;
        if (auto* e = child->GetComponent<UIElement>())
            e->anchoredPosition.x = x;
        else
            child->localPosition.x = x;
    }
}

// Climbs from the topmost element, so a press on a page's button counts too. The rectangle catches
// gaps, as the hit test sees only elements with a graphic or button.
bool SnappingStrip::PressedOnMe(Vec2 screen) const {
    const UIElement* top = detail::TopInterfaceElementAt(Engine::Current(), screen);
    for (const GameObject* o = top ? top->gameObject() : nullptr; o; o = o->Parent())
        if (o == gameObject()) return true;
    auto* mine = GetComponent<UIElement>();
    return mine && mine->ContainsScreenPoint(screen);
}

// With animate, the selection changes and listeners run as the glide starts, not when it arrives.
void SnappingStrip::GoToScreen(int page, bool animate) {
    if (pages_ == 0) SetupLayout();
    page = std::clamp(page, 0, std::max(0, pages_ - 1));
    target_ = float(page) * spacing;
    if (!animate) {
        offset_ = target_;
        gliding_ = false;
        Place();
        Settle(page);
    } else {
        gliding_ = true;
        if (page != current_) Settle(page);
    }
}

void SnappingStrip::Settle(int page) {
    if (page == current_) return;
    // Stored before the listeners run, so one that asks for CurrentPage gets the new page.
    current_ = page;
    auto listeners = onSelectionChanged;
    for (auto& cb : listeners) cb(page);
}

void SnappingStrip::BeginDrag(float x) {
    dragging_ = true;
    gliding_ = false;
    pressX_ = lastX_ = x;
    offsetAtPress_ = offset_;
    velocity_ = 0;
}

void SnappingStrip::DragTo(float x, float dt) {
    // Leftward travel is positive, as it raises the offset. From rest, 12 units in 0.02 s is 600 a
    // second, of which 0.4 gives 240.
    if (dt > 0) velocity_ = 0.6f * velocity_ + 0.4f * (lastX_ - x) / dt;
    lastX_ = x;
    // Lets the strip go half a page past either end: -60 to 300 for three pages at spacing 120.
    offset_ = std::clamp(offsetAtPress_ + (pressX_ - x), -spacing * 0.5f, spacing * (float(pages_) - 0.5f));
}

void SnappingStrip::EndDrag() {
    dragging_ = false;
    // A flick carries the strip on by what a quarter second of its speed would cover.
    int page = int(std::lround((offset_ + velocity_ * 0.25f) / spacing));
    // At spacing 120, offset 100 with speed 400 reaches 200, which rounds to page 2; with speed
    // 200 it reaches 150, page 1.
    page = std::clamp(page, 0, pages_ - 1);
    target_ = float(page) * spacing;
    gliding_ = true;
    Settle(page);
}

void SnappingStrip::Update() {
    if (pages_ == 0) return;
    float scale = Canvas::ScaleFactor();
    float dt = Time::unscaledDeltaTime();
    // The presses and releases in the order they came, at the points they came: a flick whose
    // press and release fall between two frames is a whole drag, not nothing.
    bool moved = dragging_;
    for (const PointerEdge& edge : Input::GetPointerEdges()) {
        if (edge.button != 0) continue;
        float x = edge.position.x / scale;
        if (edge.down && !dragging_ && PressedOnMe(edge.position)) {
            BeginDrag(x);
            moved = true;
        } else if (!edge.down && dragging_) {
            // Moves to the release point first, so a drag within one frame still has its distance
            // and speed.
            DragTo(x, dt);
            EndDrag();
        }
    }
    if (dragging_) {
        DragTo(Input::mousePosition().x / scale, dt);
        if (!Input::GetMouseButton(0)) EndDrag();  // let go while the strip was not looking
    }
    if (moved) {
        Place();
        return;
    }
    if (gliding_) {
        // The exponential makes the glide independent of frame rate: two half steps cover what one
        // whole step does.
        float k = 1.f - std::exp(-glideRate * dt);
        offset_ += (target_ - offset_) * k;
        // The approach alone only creeps closer, so the last half unit is jumped to end IsMoving.
        if (std::fabs(target_ - offset_) < 0.5f) {
            offset_ = target_;
            gliding_ = false;
        }
        Place();
    }
}

// --- the scrolling row ---------------------------------------------------------------------

namespace {
// A finger wobbles: travel under this is still a tap.
constexpr float DRAG_THRESHOLD = 10;
}  // namespace

float ScrollArea::MaximumOffset() const {
    auto* mine = GetComponent<UIElement>();
    float width = mine ? mine->size.x : 0;
    return std::max(0.f, contentLength - width);
}

// Only returns the length; contentLength, which limits the scrolling, is the caller's to set. An
// item centred at 300 and 80 wide reaches 340.
float ScrollArea::MeasureContentLength() const {
    float reach = 0;
    if (!content) return reach;
    for (auto* child : content->Children()) {
        if (!child->ActiveSelf()) continue;
        auto* e = child->GetComponent<UIElement>();
        float x = e ? e->anchoredPosition.x : child->localPosition.x;
        float half = e ? e->size.x / 2 : 0;
        reach = std::max(reach, x + half);
    }
    return reach;
}

void ScrollArea::ScrollTo(float offset) {
    offset_ = std::clamp(offset, 0.f, MaximumOffset());
    gliding_ = false;
    Place();
}

void ScrollArea::Place() {
    auto* mine = GetComponent<UIElement>();
    if (!content || !mine) return;
    float left = -mine->size.x / 2 - offset_;
    if (auto* e = content->GetComponent<UIElement>())
        e->anchoredPosition.x = left;
    else
        content->localPosition.x = left;
}

bool ScrollArea::PressedOnMe() const {
    const UIElement* top = Engine::Current().input().topUI;
    for (const GameObject* o = top ? top->gameObject() : nullptr; o; o = o->Parent())
        if (o == gameObject()) return true;
    auto* mine = GetComponent<UIElement>();
    return mine && mine->ContainsScreenPoint(Input::mousePosition());
}

void ScrollArea::Update() {
    float x = Input::mousePosition().x / Canvas::ScaleFactor();
    float dt = Time::unscaledDeltaTime();
    if (Input::GetMouseButtonDown(0)) {
        // Cleared by the next press, not by the release, so a button clicked on release can still
        // ask WasDragged.
        moved_ = false;
        pressed_ = PressedOnMe();
        if (pressed_) {
            gliding_ = false;
            pressX_ = lastX_ = x;
            offsetAtPress_ = offset_;
            velocity_ = 0;
        }
    }
    if (pressed_) {
        if (std::fabs(x - pressX_) > DRAG_THRESHOLD) moved_ = dragging_ = true;
        if (dragging_) {
            if (dt > 0) velocity_ = 0.6f * velocity_ + 0.4f * (lastX_ - x) / dt;
            offset_ = std::clamp(offsetAtPress_ + (pressX_ - x), 0.f, MaximumOffset());
        }
        lastX_ = x;
        if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) {
            pressed_ = false;
            gliding_ = dragging_ && std::fabs(velocity_) > 1;
            dragging_ = false;
        }
    } else if (gliding_) {
        offset_ += velocity_ * dt;
        velocity_ *= std::exp(-deceleration * dt);
        // Tested before the clamp, so reaching either end stops the glide.
        if (offset_ <= 0 || offset_ >= MaximumOffset() || std::fabs(velocity_) < 5) gliding_ = false;
        offset_ = std::clamp(offset_, 0.f, MaximumOffset());
    }
    Place();
}

}  // namespace pb
