// Plays a solution on the rules model and sums up what its moves did: which mechanics a
// level's solution really uses.
#pragma once

#include <vector>

#include "tools/solver/Rules.h"
#include "tools/solver/Solver.h"

namespace pb::solver {

struct SolutionUse {
    bool valid = false;  // every step could be played and the last move won
    int moves = 0;
    int taps = 0;
    int longestPush = 0;
    int carries = 0;
    int retriggers = 0;
    int twinMoves = 0;
    bool blackPushed = false;
};

SolutionUse Replay(const CellGrid& grid, const std::vector<Step>& solution);

}  // namespace pb::solver
