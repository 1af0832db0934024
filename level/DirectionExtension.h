// Helpers on Direction that the board and the editor share.
#pragma once

#include "level/Direction.h"

namespace pb {

class DirectionExtension {
public:
    // The way back: Left for Right, Down for Up and so on; Other stays Other.
    static Direction Opposite(Direction direction);
};

}  // namespace pb
