// Plays a solution on the rules and sums up what its moves did: which mechanics a level's
// solution really uses.
#pragma once

#include <vector>

#include "rules/MoveEvent.h"
#include "rules/Solver.h"

namespace pb::design {

struct SolutionUse {
    bool valid = false;  // every step could be played and the last move won
    int moves = 0;
    int taps = 0;
    int longestPush = 0;  // most balls shoved in one push
    int carries = 0;      // pushes by directional cells
    int retriggers = 0;   // pushes across a vacated cell
    int boundStops = 0;   // pushes refused because that cell had pushed that ball already
    int twinMoves = 0;
    bool blackPushed = false;  // a black ball changed cell

    // Adds what one move's events show.
    void Count(const rules::BoardLayout& layout, const rules::MoveLog& events);
};

SolutionUse Replay(const rules::CellGrid& grid, const std::vector<rules::Step>& solution);

}  // namespace pb::design
