// One entry of an undo snapshot: which ball stood on which cell when a move began.
#pragma once

#include <vector>

#include "engine/Object.h"

namespace pb {

class BallScript;
class Grid;

class UndoStructure {
public:
    Ref<BallScript> ball;
    Ref<Grid> grid;  // empty for a ball built on a gap
};

// Every ball on the board when a move began, red, blue, black, then white.
using UndoSnapshot = std::vector<UndoStructure>;

}  // namespace pb
