// What every screen's layout shares: the fitted camera over the deep blue background, the
// long-lived services (screen manager with its fade cover, interface sounds, music, the
// catalogue), the modal panel, and small helpers for interface elements.
#pragma once

#include <functional>
#include <string>

#include "platform/Types.h"
#include "services/SFX.h"

namespace pb {

class Button;
class GameObject;
class Label;
class ModalPanel;
class SpriteRenderer;

namespace layout {

inline constexpr Color kInk = Color::Hex(0x1d2b5c);
inline constexpr Color kSoft = Color::Hex(0xa9c4ff);
inline constexpr Color kGold = Color::Hex(0xffc83d);
inline constexpr Color kCyan = Color::Hex(0x38e1ff);

void AddCamera();
// The long-lived services; the copies a later screen makes remove themselves.
void AddServices();
ModalPanel* AddModalPanel();

GameObject* AddCanvas(const std::string& name, int sortingOrder = 0);
// An interface element; pictures and texts let taps through unless asked otherwise.
GameObject* Element(const std::string& name, GameObject* parent, Vec2 size, Vec2 at, Vec2 anchor = {0.5f, 0.5f},
                    bool takesTaps = false);
SpriteRenderer* Picture(GameObject* o, const std::string& sprite, Vec2 size, Color color = Color::White());
Label* Text(GameObject* o, const std::string& text, float size, Color color = Color::White());
// A button with a title on it, a press sound and an action.
Button* AddButton(const std::string& name, GameObject* parent, const std::string& title, const std::string& sprite,
                  Vec2 size, Vec2 at, std::function<void()> action, SFX sound = SFX::Click,
                  Color titleColor = Color::White(), float titleSize = 30);

}  // namespace layout
}  // namespace pb
