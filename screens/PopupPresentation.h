// How a popup shows and hides. A popup is laid out with its screen and waits off it, at
// x = AWAY; showing it pushes it on the popup stack (so the back key reaches its Close), brings
// it to x = 0 and grows it in from GROW_FROM times its size; hiding sends it back off screen.
// Its y and z stay as laid out.
#pragma once

namespace pb {

class GameObject;

namespace popup {

inline constexpr float AWAY = 5000;
inline constexpr float GROW_FROM = 1.2f;
inline constexpr float GROW_TIME = 0.5f;

void Show(GameObject* popup);
void Hide(GameObject* popup);
// An interface popup is placed by its anchored position, any other object by its own.
void MoveTo(GameObject* popup, float x);
void MoveTo(GameObject* popup, float x, float y);
float X(const GameObject* popup);
bool IsShown(const GameObject* popup);

}  // namespace popup
}  // namespace pb
