#include "engine/Graphics.h"

#include <cmath>

namespace pb {

const MessageTable* SpriteRenderer::Messages() const {
    static const MessageTable table{{
        {"SetSprite", [](Behaviour& b, const MessageArg& a) { static_cast<SpriteRenderer&>(b).sprite = a.AsString(); }},
    }};
    return &table;
}

const MessageTable* Label::Messages() const {
    static const MessageTable table{{
        {"SetText", [](Behaviour& b, const MessageArg& a) { static_cast<Label&>(b).SetText(a.AsString()); }},
    }};
    return &table;
}

void SpriteRenderer::Emit(Renderer& r, const DrawCommon& common, Vec3 scale, float ppu) const {
    if (sprite.empty()) return;
    SpriteDraw d;
    static_cast<DrawCommon&>(d) = common;
    d.sprite = sprite;
    d.size = {size.x * std::fabs(scale.x) * ppu, size.y * std::fabs(scale.y) * ppu};
    d.flipX = flipX != (scale.x < 0);
    r.DrawSprite(d);
}

void Label::Emit(Renderer& r, const DrawCommon& common, Vec3 scale, float ppu) const {
    if (text.empty()) return;
    TextDraw d;
    static_cast<DrawCommon&>(d) = common;
    d.text = text;
    d.font = font;
    // The text is laid out at its height's scale; a different width scale (a text growing in
    // from nothing, say) squeezes or widens it as drawn.
    float height = std::fabs(scale.y);
    d.fontSize = fontSize * height * ppu;
    d.box = {box.x * height * ppu, box.y * height * ppu};
    d.stretch = height > 0 ? std::fabs(scale.x) / height : 1;
    d.align = align;
    r.DrawText(d);
}

}  // namespace pb
