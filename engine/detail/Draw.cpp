#include "engine/detail/Draw.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/UI.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"

namespace pb::detail {

Vec2 OutputSize() {
    if (auto* r = Platform().renderer) return r->OutputSize();
    return {640, 960};
}

namespace {

bool Visible(const GameObject& o) { return !o.IsTemplate() && !o.IsMarkedForDestruction() && o.ActiveInHierarchy(); }

const GameObject* CanvasRootOf(const GameObject* o) {
    const GameObject* root = o;
    while (root->Parent()) root = root->Parent();
    return root->GetComponent<Canvas>() ? root : nullptr;
}

std::vector<GameObject*> Canvases(Engine& engine) {
    std::vector<GameObject*> roots;
    for (auto& o : engine.Objects())
        if (!o->Parent() && Visible(*o) && o->GetComponent<Canvas>()) roots.push_back(o.get());
    std::stable_sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
    });
    return roots;
}

template <class F>
void WalkInterface(GameObject* o, F&& f) {
    if (!o->ActiveSelf() || o->IsMarkedForDestruction()) return;
    f(o);
    for (auto* child : o->Children()) WalkInterface(child, f);
}

void FillCommon(DrawCommon& d, const GameObject& o, const Graphic& g, Vec2 center) {
    d.object = o.name;
    d.world = o.Position();
    d.center = center;
    d.rotation = o.Rotation();
    d.color = g.color;
}

void Emit(Renderer& r, const GameObject& o, const Graphic& g, Vec2 center, float pixelsPerUnit) {
    Vec3 scale = o.LossyScale();
    if (auto* s = dynamic_cast<const SpriteRenderer*>(&g)) {
        if (s->sprite.empty()) return;
        SpriteDraw d;
        FillCommon(d, o, g, center);
        d.sprite = s->sprite;
        d.size = {s->size.x * std::fabs(scale.x) * pixelsPerUnit, s->size.y * std::fabs(scale.y) * pixelsPerUnit};
        d.flipX = s->flipX != (scale.x < 0);
        r.DrawSprite(d);
    } else if (auto* l = dynamic_cast<const Label*>(&g)) {
        if (l->text.empty()) return;
        TextDraw d;
        FillCommon(d, o, g, center);
        d.text = l->text;
        d.font = l->font;
        d.fontSize = l->fontSize * std::fabs(scale.y) * pixelsPerUnit;
        d.box = {l->box.x * std::fabs(scale.x) * pixelsPerUnit, l->box.y * std::fabs(scale.y) * pixelsPerUnit};
        d.align = l->align;
        r.DrawText(d);
    }
}

}  // namespace

void LayoutInterface(Engine& engine) {
    for (auto* canvas : Canvases(engine))
        WalkInterface(canvas, [](GameObject* o) {
            if (auto* e = o->GetComponent<UIElement>()) e->Layout();
        });
}

void DrawScene(Engine& engine) {
    LayoutInterface(engine);
    Renderer* r = Platform().renderer;
    if (!r) return;
    r->BeginFrame();

    struct Item {
        GameObject* object;
        Graphic* graphic;
        float z;
        size_t order;
    };
    std::vector<Item> world;
    size_t order = 0;
    for (auto& o : engine.Objects()) {
        ++order;
        if (!Visible(*o)) continue;
        bool any = false;
        for (auto& c : o->Components())
            if (dynamic_cast<Graphic*>(c.get())) any = true;
        if (!any || CanvasRootOf(o.get())) continue;
        float z = o->Position().z;
        for (auto& c : o->Components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) world.push_back({o.get(), g, z, order});
    }
    std::stable_sort(world.begin(), world.end(), [](const Item& a, const Item& b) {
        if (a.z != b.z) return a.z > b.z;
        if (a.graphic->sortingOrder != b.graphic->sortingOrder) return a.graphic->sortingOrder < b.graphic->sortingOrder;
        return a.order < b.order;
    });
    Camera* camera = Camera::main();
    float zoom = camera ? camera->zoom : 1.f;
    Vec2 out = r->OutputSize();
    for (auto& item : world) {
        Vec3 p = item.object->Position();
        Vec2 center = camera ? camera->WorldToScreen(p) : Vec2{out.x / 2 + p.x, out.y / 2 + p.y};
        Emit(*r, *item.object, *item.graphic, center, zoom);
    }

    float scale = Canvas::ScaleFactor();
    for (auto* canvas : Canvases(engine))
        WalkInterface(canvas, [&](GameObject* o) {
            for (auto& c : o->Components())
                if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
                    Emit(*r, *o, *g, Canvas::CanvasToScreen(o->Position().xy()), scale);
        });
    r->EndFrame();
}

const UIElement* TopInterfaceElementAt(Engine& engine, Vec2 screen) {
    LayoutInterface(engine);
    const UIElement* top = nullptr;
    for (auto* canvas : Canvases(engine))
        WalkInterface(canvas, [&](GameObject* o) {
            auto* e = o->GetComponent<UIElement>();
            if (!e || !e->enabled() || !e->raycastTarget) return;
            if (!o->GetComponent<Graphic>() && !o->GetComponent<Button>()) return;
            if (e->ContainsScreenPoint(screen)) top = e;
        });
    return top;
}

}  // namespace pb::detail
