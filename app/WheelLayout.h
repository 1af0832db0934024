// The prize wheel on the start screen: its popup (the wheel with its eight prizes, the pointer,
// the tickets, the spin button and the celebration) and the round button that opens it, with a
// badge of the tickets left.
#pragma once

#include "platform/Types.h"

namespace pb {

class GameObject;
class Roulette;

namespace layout {

Roulette* AddPrizeWheel(GameObject* popupCanvas);
void AddWheelButton(GameObject* parent, Roulette* wheel, Vec2 at);

}  // namespace layout
}  // namespace pb
