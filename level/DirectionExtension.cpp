/*
 * Reverses a direction through a switch: applied twice it gives back any of the four, and a value
 * outside them becomes Other.
 */
#include "level/DirectionExtension.h"

namespace pb {

Direction DirectionExtension::Opposite(Direction direction) {
    switch (direction) {
        case Direction::Right: return Direction::Left;
        case Direction::Left: return Direction::Right;
        case Direction::Up: return Direction::Down;
        case Direction::Down: return Direction::Up;
        default: return Direction::Other;
    }
}

}  // namespace pb
