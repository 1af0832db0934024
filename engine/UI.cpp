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
    GameObject* parent = gameObject()->Parent();
    if (!parent) return;
    Vec2 parentSize;
    if (auto* p = parent->GetComponent<UIElement>())
        parentSize = p->size;
    else if (parent->GetComponent<Canvas>())
        parentSize = Canvas::Size();
    Vec3& lp = gameObject()->localPosition;
    lp.x = (anchor.x - 0.5f) * parentSize.x + anchoredPosition.x;
    lp.y = (anchor.y - 0.5f) * parentSize.y + anchoredPosition.y;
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
    auto& in = Engine::Current().input();
    if (Input::GetMouseButtonDown(0) && interactable && in.topUI == element) {
        pressing_ = true;
        restScale_ = gameObject()->localScale;
        gameObject()->localScale = restScale_ * pressedScale;
    }
    if (pressing_ && Input::GetMouseButtonUp(0)) {
        pressing_ = false;
        gameObject()->localScale = restScale_;
        if (interactable && in.topUI == element) Click();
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
