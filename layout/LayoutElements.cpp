/*
 * Builds interface objects by creating a GameObject, adding a component and filling in its fields.
 * Element makes an object placed on its parent. Picture and Text add to an object they are given
 * and return the new component, so a caller can change it further.
 */
#include "layout/LayoutElements.h"

#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/UI.h"

namespace pb::layout {

GameObject* AddCanvas(const std::string& name, int sortingOrder) {
    auto* root = GameObject::Create(name);
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return root;
}

GameObject* Element(const std::string& name, GameObject* parent, Vec2 size, Vec2 at, Vec2 anchor, bool takesTaps) {
    auto* o = GameObject::Create(name, parent);
    auto* e = o->AddComponent<UIElement>();
    e->size = size;
    e->anchoredPosition = at;
    e->anchor = anchor;
    e->raycastTarget = takesTaps;
    return o;
}

SpriteRenderer* Picture(GameObject* o, const std::string& sprite, Vec2 size, Color color) {
    auto* s = o->AddComponent<SpriteRenderer>(sprite, size);
    s->color = color;
    return s;
}

Color TitleColorOn(const std::string& buttonSprite) {
    // Any name other than these two, an unknown one included, gets INK.
    return buttonSprite == "Button-Blue" || buttonSprite == "Button-Round" ? Color::White() : INK;
}

Label* Text(GameObject* o, const std::string& text, float size, Color color) {
    auto* l = o->AddComponent<Label>(text, size);
    l->color = color;
    return l;
}

}  // namespace pb::layout
