// The four ways a ball can travel, in the order the identifier digit of a directional cell
// counts them. Up points towards row 0.
#pragma once

namespace pb {

enum class Direction : int {
    Right = 0,
    Up = 1,
    Left = 2,
    Down = 3,
    Other = 4,
};

}  // namespace pb
