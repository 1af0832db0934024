#include "engine/UI.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/detail/Draw.h"

namespace pb {

float Canvas::ScaleFactor() {
    Vec2 out = detail::OutputSize();
    return std::min(out.x / 640.f, out.y / 960.f);
}

Vec2 Canvas::Size() { return detail::OutputSize() / ScaleFactor(); }

Vec2 Canvas::ScreenToCanvas(Vec2 screen) { return (screen - detail::OutputSize() / 2) / ScaleFactor(); }

Vec2 Canvas::CanvasToScreen(Vec2 canvas) { return detail::OutputSize() / 2 + canvas * ScaleFactor(); }

void UIElement::Layout() {
    if (!gameObject()->Parent()) return;
    Vec2 at = LaidOutAt(anchoredPosition);
    Vec3& lp = gameObject()->localPosition;
    lp.x = at.x;
    lp.y = at.y;
}

Vec2 UIElement::LaidOutAt(Vec2 anchored) const {
    GameObject* parent = gameObject()->Parent();
    if (!parent) return gameObject()->localPosition.xy();
    Vec2 parentSize;
    if (auto* p = parent->GetComponent<UIElement>())
        parentSize = p->size;
    else if (parent->GetComponent<Canvas>())
        parentSize = Canvas::Size();
    return {(anchor.x - 0.5f) * parentSize.x + anchored.x, (anchor.y - 0.5f) * parentSize.y + anchored.y};
}

Rect UIElement::CanvasRect() const {
    Vec3 p = gameObject()->Position();
    Vec3 s = gameObject()->LossyScale();
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    return {p.x - w / 2, p.y - h / 2, w, h};
}

bool UIElement::ContainsScreenPoint(Vec2 screen) const {
    Rect rect = CanvasRect();
    // An element scaled to nothing (a hidden answer of a popup) covers no point, its centre neither.
    return rect.w > 0 && rect.h > 0 && rect.Contains(Canvas::ScreenToCanvas(screen));
}

void Button::Update() {
    auto* element = GetComponent<UIElement>();
    if (!element) return;
    // Each press and release where it happened: a quick drag from elsewhere that ends on the
    // button between two frames is no click, and a quick tap on it is one.
    for (const PointerEdge& edge : Input::GetPointerEdges()) {
        if (edge.button != 0) continue;
        bool onMe = detail::TopInterfaceElementAt(Engine::Current(), edge.position) == element;
        if (edge.down && interactable && onMe && !pressing_) {
            pressing_ = true;
            restScale_ = gameObject()->localScale;
            gameObject()->localScale = restScale_ * pressedScale;
        } else if (!edge.down && pressing_) {
            pressing_ = false;
            gameObject()->localScale = restScale_;
            if (interactable && onMe) {
                Click();
                return;  // the click may have changed everything this button knows
            }
        }
    }
}

void Button::OnDisable() {
    if (pressing_) gameObject()->localScale = restScale_;
    pressing_ = false;
}

void Button::Click() {
    auto callbacks = onClick;  // a callback may change the list (or destroy the button)
    for (auto& cb : callbacks) cb();
}

}  // namespace pb
