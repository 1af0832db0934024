// The small pieces every interface is built from: a canvas, an element placed on its parent by
// anchor and offset, a picture and a text on an element, and the game's palette. The screens'
// layouts and the kept interfaces (the house adverts) build with the same pieces.
#pragma once

#include <string>

#include "platform/Types.h"

namespace pb {

class GameObject;
class Label;
class SpriteRenderer;

namespace layout {

inline constexpr Color INK = Color::Hex(0x1d2b5c);
inline constexpr Color SOFT = Color::Hex(0xc4d8ff);
inline constexpr Color GOLD = Color::Hex(0xffc83d);
inline constexpr Color CYAN = Color::Hex(0x38e1ff);
inline constexpr Color MUTED = Color::Hex(0x4e5e8c);  // captions and hints on a light panel

// The colour of a title that reads on a button face (4.5 : 1 at least): dark ink on the bright
// faces (white, orange, green), white on the deep blue ones.
Color TitleColorOn(const std::string& buttonSprite);

GameObject* AddCanvas(const std::string& name, int sortingOrder = 0);
// An interface element; pictures and texts let taps through unless asked otherwise.
GameObject* Element(const std::string& name, GameObject* parent, Vec2 size, Vec2 at, Vec2 anchor = {0.5f, 0.5f},
                    bool takesTaps = false);
SpriteRenderer* Picture(GameObject* o, const std::string& sprite, Vec2 size, Color color = Color::White());
Label* Text(GameObject* o, const std::string& text, float size, Color color = Color::White());

}  // namespace layout
}  // namespace pb
