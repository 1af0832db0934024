// The mechanics a level asks of its player, read from its grid and from what its shortest
// solution does: the words the catalogue report prints and the ladder of the first levels is
// described in.
#pragma once

#include <string>
#include <vector>

#include "rules/BoardLayout.h"
#include "tools/design/Replay.h"

namespace pb::design {

using rules::CellGrid;

// In teaching order: "goal", "chain", "gaps", "goals", "black", "arrows", "dials", "blue twins",
// "red twins", and "carry-back" when a re-trigger across a vacated cell is part of the solution.
std::vector<std::string> Mechanics(const CellGrid& grid, const SolutionUse& use);

}  // namespace pb::design
