#include "engine/detail/Draw.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/KeyboardFocus.h"
#include "engine/UI.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"

namespace pb::detail {

Vec2 OutputSize() {
    if (auto* r = Platform().renderer) return r->OutputSize();
    return {640, 960};
}

namespace {

constexpr uint8_t GRAPHIC = uint8_t(Kind::Graphic);
constexpr uint8_t CANVAS = uint8_t(Kind::Canvas);

bool Visible(const GameObject& o) { return !o.IsTemplate() && !o.IsMarkedForDestruction() && o.ActiveInHierarchy(); }

bool UnderCanvas(const GameObject* o) {
    while (o->Parent()) o = o->Parent();
    return o->Has(CANVAS);
}

template <class T>
T* OfKind(const GameObject& o, Kind kind) {
    for (auto& c : o.Components())
        if (c->Is(kind)) return static_cast<T*>(c.get());
    return nullptr;
}

std::vector<GameObject*> Canvases(Engine& engine) {
    std::vector<std::pair<int, GameObject*>> roots;
    for (auto& o : engine.Objects())
        if (o->Has(CANVAS) && !o->Parent() && Visible(*o))
            roots.push_back({OfKind<Canvas>(*o, Kind::Canvas)->sortingOrder, o.get()});
    std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<GameObject*> out;
    for (auto& [order, o] : roots) out.push_back(o);
    return out;
}

template <class F>
void WalkInterface(GameObject* o, F&& f) {
    if (!o->ActiveSelf() || o->IsMarkedForDestruction()) return;
    f(o);
    for (auto* child : o->Children()) WalkInterface(child, f);
}

// Where the screen shows an interface object: everywhere, inside the rectangle `clip` (screen
// pixels) or, when its masks do not overlap, nowhere.
struct Window {
    bool clipped = false;
    Rect clip;
    bool Empty() const { return clipped && (clip.w <= 0 || clip.h <= 0); }
    bool Shows(Vec2 screen) const { return !clipped || clip.Contains(screen); }
};

Rect Intersect(Rect a, Rect b) {
    float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    float right = std::min(a.x + a.w, b.x + b.w), top = std::min(a.y + a.h, b.y + b.h);
    return {left, bottom, std::max(0.f, right - left), std::max(0.f, top - bottom)};
}

Rect ScreenRectOf(const UIElement& element) {
    Rect r = element.CanvasRect();
    Vec2 low = Canvas::CanvasToScreen({r.x, r.y}), high = Canvas::CanvasToScreen({r.x + r.w, r.y + r.h});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The window of an object's children: its own, narrowed by its mask when it has one.
Window ChildWindow(const GameObject& o, Window window) {
    if (!o.GetComponent<RectMask>()) return window;
    auto* element = o.GetComponent<UIElement>();
    if (!element) return window;
    Rect own = ScreenRectOf(*element);
    window.clip = window.clipped ? Intersect(window.clip, own) : own;
    window.clipped = true;
    return window;
}

// Whether an interface object's own pictures and texts can show at all, through its window and
// on the screen: a popup waiting off to the side, or the rows a list has scrolled out of sight,
// are not handed to the renderer. A turned element may reach past its upright rectangle, so the
// screen test leaves it a margin.
bool ShowsThrough(const GameObject& o, const Window& window) {
    if (!o.Has(uint8_t(Kind::UIElement))) return true;
    Rect r = ScreenRectOf(*OfKind<UIElement>(o, Kind::UIElement));
    if (window.clipped) {
        Rect both = Intersect(r, window.clip);
        if (both.w <= 0 || both.h <= 0) return false;
    }
    float margin = std::max(r.w, r.h) / 2;
    Vec2 screen = OutputSize();
    return r.x + r.w + margin > 0 && r.y + r.h + margin > 0 && r.x - margin < screen.x && r.y - margin < screen.y;
}

// The same walk, handing each object the window it is seen through.
template <class F>
void WalkInterface(GameObject* o, Window window, F&& f) {
    if (!o->ActiveSelf() || o->IsMarkedForDestruction()) return;
    f(o, window);
    Window inner = ChildWindow(*o, window);
    if (inner.Empty()) return;
    for (auto* child : o->Children()) WalkInterface(child, inner, f);
}

// Where, at which angle and in which colour; the graphic adds what it shows.
void EmitGraphics(Renderer& r, const GameObject& o, Vec3 world, Vec2 center, float pixelsPerUnit, bool onCanvas,
                  Rect clip = {}) {
    Vec3 scale = o.LossyScale();
    float rotation = o.Rotation();
    for (auto& c : o.Components()) {
        if (!c->Is(Kind::Graphic) || !c->enabled()) continue;
        auto& g = static_cast<const Graphic&>(*c);
        DrawCommon common;
        common.object = o.name;
        common.world = world;
        common.center = center;
        common.rotation = rotation;
        common.color = g.color;
        common.onCanvas = onCanvas;
        common.clip = clip;
        g.Emit(r, common, scale, pixelsPerUnit);
    }
}

}  // namespace

void LayoutInterface(Engine& engine) {
    for (auto* canvas : Canvases(engine))
        WalkInterface(canvas, [](GameObject* o) {
            if (o->Has(uint8_t(Kind::UIElement))) OfKind<UIElement>(*o, Kind::UIElement)->Layout();
        });
}

void DrawScene(Engine& engine) {
    LayoutInterface(engine);
    Renderer* r = Platform().renderer;
    if (!r) return;
    r->BeginFrame();

    struct Item {
        GameObject* object;
        Vec3 world;
        int sortingOrder;
        size_t order;
    };
    std::vector<Item> world;
    size_t order = 0;
    for (auto& o : engine.Objects()) {
        ++order;
        if (!o->Has(GRAPHIC) || !Visible(*o) || UnderCanvas(o.get())) continue;
        int sorting = 0;
        for (auto& c : o->Components())
            if (c->Is(Kind::Graphic)) sorting = std::min(sorting, static_cast<const Graphic&>(*c).sortingOrder);
        world.push_back({o.get(), o->Position(), sorting, order});
    }
    // Far to near; then by sorting order; then in creation order.
    std::stable_sort(world.begin(), world.end(), [](const Item& a, const Item& b) {
        if (a.world.z != b.world.z) return a.world.z > b.world.z;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.order < b.order;
    });
    Camera* camera = Camera::main();
    float zoom = camera ? camera->Scale() : 1.f;
    Vec2 out = r->OutputSize();
    for (auto& item : world) {
        Vec3 p = item.world;
        Vec2 center = camera ? camera->WorldToScreen(p) : Vec2{out.x / 2 + p.x, out.y / 2 + p.y};
        EmitGraphics(*r, *item.object, p, center, zoom, false);
    }

    float scale = Canvas::ScaleFactor();
    Button* focused = KeyboardFocus::Focused();
    for (auto* canvas : Canvases(engine)) {
        Rect focusClip;
        WalkInterface(canvas, Window{}, [&](GameObject* o, const Window& window) {
            if (focused && o == focused->gameObject()) focusClip = window.clip;
            if (!o->Has(GRAPHIC) || !ShowsThrough(*o, window)) return;
            Vec3 p = o->Position();
            EmitGraphics(*r, *o, p, Canvas::CanvasToScreen(p.xy()), scale, true, window.clip);
        });
        // Over its own canvas, under any canvas drawn later (a popup, the fade cover), and
        // inside the same masks as its button.
        if (SpriteDraw ring; KeyboardFocus::RingOn(canvas, ring)) {
            ring.clip = focusClip;
            r->DrawSprite(ring);
        }
    }
    r->EndFrame();
}

const UIElement* TopInterfaceElementAt(Engine& engine, Vec2 screen) {
    LayoutInterface(engine);
    const UIElement* top = nullptr;
    for (auto* canvas : Canvases(engine))
        WalkInterface(canvas, Window{}, [&](GameObject* o, const Window& window) {
            if (!o->Has(uint8_t(Kind::UIElement)) || !o->Has(GRAPHIC | uint8_t(Kind::Button))) return;
            auto* e = OfKind<UIElement>(*o, Kind::UIElement);
            if (e->enabled() && e->raycastTarget && window.Shows(screen) && e->ContainsScreenPoint(screen)) top = e;
        });
    return top;
}

}  // namespace pb::detail
