// What a screen object shows: a sprite picture or a text label, each with a colour (opacity
// in its alpha). World graphics are drawn far to near (larger z first), then by sortingOrder;
// interface graphics (under a Canvas) are drawn after the world, in hierarchy order.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "platform/Renderer.h"

namespace pb {

class Graphic : public Behaviour {
public:
    Graphic() { SetKind(Kind::Graphic); }
    Color color = Color::White();
    int sortingOrder = 0;
    void SetAlpha(float a) { color.a = a; }
    // Hands the renderer what this graphic shows; `common` already holds where and in which
    // colour, `scale` is the object's world scale and `pixelsPerUnit` the view's.
    virtual void Emit(Renderer& renderer, const DrawCommon& common, Vec3 scale, float pixelsPerUnit) const = 0;
};

class SpriteRenderer : public Component<SpriteRenderer, Graphic> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite_, Vec2 size_ = {80, 80}) : sprite(std::move(sprite_)), size(size_) {}
    std::string sprite;
    Vec2 size{80, 80};  // design units at scale 1
    bool flipX = false;
    const MessageTable* Messages() const override;
    void Emit(Renderer& renderer, const DrawCommon& common, Vec3 scale, float pixelsPerUnit) const override;
};

class Label : public Component<Label, Graphic> {
public:
    Label() = default;
    explicit Label(std::string text_, float fontSize_ = 32) : text(std::move(text_)), fontSize(fontSize_) {}
    std::string text;
    float fontSize = 32;  // design units
    std::string font = "Comfortaa";
    TextAlign align = TextAlign::Center;
    Vec2 box;  // wrap width and height in design units; 0 = one line
    void SetText(const std::string& t) { text = t; }
    const MessageTable* Messages() const override;  // "SetText"
    void Emit(Renderer& renderer, const DrawCommon& common, Vec3 scale, float pixelsPerUnit) const override;
};

}  // namespace pb
