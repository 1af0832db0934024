// Drawing, as the engine asks for it: the engine works out where each picture and text goes on
// screen and hands the backend ready-made draw commands, in back-to-front order.
#pragma once

#include <string>

#include "platform/Types.h"

namespace pb {

enum class TextAlign { Left, Center, Right };

struct DrawCommon {
    std::string object;  // name of the screen object that shows it
    Vec3 world;          // its world position (design units), for tests and tools
    Vec2 center;         // screen pixels, origin lower-left
    float rotation = 0;  // degrees, counter-clockwise
    Color color;
    bool onCanvas = false;  // part of the interface, drawn over the world
    // Only what falls inside this rectangle is drawn (screen pixels, origin lower-left); a
    // rectangle without area clips nothing.
    Rect clip;
    bool Clipped() const { return clip.w > 0 && clip.h > 0; }
    bool operator==(const DrawCommon&) const = default;
};

struct SpriteDraw : DrawCommon {
    std::string sprite;  // name in the sprite collection
    Vec2 size;           // screen pixels
    bool flipX = false;
    bool operator==(const SpriteDraw&) const = default;
};

struct TextDraw : DrawCommon {
    std::string text;      // UTF-8; "<size=N>" markup and line breaks are the backend's to lay out
    std::string font;      // "Comfortaa" or "DejaVu Sans"
    float fontSize = 32;   // screen pixels
    Vec2 box;              // wrap width and height in pixels; 0 = no wrap
    TextAlign align = TextAlign::Center;
    float stretch = 1;     // the laid-out text's width is drawn this many times over, about its centre
    bool operator==(const TextDraw&) const = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // The drawable size in pixels (the camera's target resolution).
    virtual Vec2 OutputSize() const = 0;
    virtual void BeginFrame() = 0;
    virtual void DrawSprite(const SpriteDraw& draw) = 0;
    virtual void DrawText(const TextDraw& draw) = 0;
    virtual void EndFrame() = 0;
    // The size in design units of a sprite at scale 1, or {0, 0} when unknown.
    virtual Vec2 SpriteSize(const std::string& name) const { return {}; }
};

}  // namespace pb
