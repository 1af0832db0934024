// What every screen's layout shares: the fitted camera over the deep blue background, the
// long-lived services (screen manager with its fade cover, interface sounds, music, the
// catalogue), the modal panel, and the button (the smaller pieces are in layout/LayoutElements.h).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "layout/LayoutElements.h"
#include "platform/Types.h"
#include "services/SFX.h"

namespace pb {

class Button;
class GameObject;
class ModalPanel;

namespace layout {

// The camera over the background; a designZoom above 1 shows the world that much larger.
// Answers the camera's object.
GameObject* AddCamera(float designZoom = 1);
// The long-lived services; the copies a later screen makes remove themselves.
void AddServices();
ModalPanel* AddModalPanel();

// A button with a title on it, a press sound and an action. The title takes the colour that
// reads on the button's face unless given one.
Button* AddButton(const std::string& name, GameObject* parent, const std::string& title, const std::string& sprite,
                  Vec2 size, Vec2 at, std::function<void()> action, SFX sound = SFX::Click,
                  std::optional<Color> titleColor = std::nullopt, float titleSize = 30);
// A round button with an icon picture on it.
Button* AddRoundButton(const std::string& name, GameObject* parent, const std::string& icon, Vec2 at,
                       std::function<void()> action, SFX sound = SFX::Click, float size = 84);

}  // namespace layout
}  // namespace pb
