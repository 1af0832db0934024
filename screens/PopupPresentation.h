// How a popup comes and goes. A popup is laid out with its screen and waits off to the side:
// showing it pushes it on the popup stack (so the back key closes it), puts it at x (its y and
// z kept) and grows it from 1.2 times its size to its size over half a second; hiding moves
// it back off along x. An interface popup moves by its anchored position, any other object by
// its own position.
#pragma once

#include "platform/Types.h"

namespace pb {

class GameObject;

namespace popup {

inline constexpr float GROW_FROM = 1.2f;
inline constexpr float GROW_TIME = 0.5f;

void MoveTo(GameObject* popup, float x);
// Where a piece rests: an interface element's anchored position (z from the object), or the
// object's own position.
Vec3 RestingPlace(GameObject* piece);
// Puts a piece out of sight, 9999 along every axis, and back to its resting place.
inline constexpr float PARKED = 9999;
void Park(GameObject* piece);
void Unpark(GameObject* piece, Vec3 rest);
// Pushes, moves to x and grows in.
void Show(GameObject* popup, float x = 0);

}  // namespace popup
}  // namespace pb
