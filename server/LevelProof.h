// What the server proves of a level before it stores it: the game's own solver (rules/), given
// a bounded budget, decides whether the level can be won and in how few moves. A level proven
// unwinnable, or one whose claimed move count is below the proven fewest, is refused; a level
// too large to decide within the budget is taken on its author's word. The budget keeps one
// upload's cost to a fraction of a second, however hard the level.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "level/LevelGrid.h"
#include "rules/Solver.h"

namespace pb::server {

// About a seventh of a second of one core at the solver's speed; enough for every level of the
// catalogue, whose largest search reaches some sixty thousand positions.
inline constexpr uint64_t UPLOAD_PROOF_POSITIONS = 200'000;
// A busy machine ends a search sooner: the proof gives up rather than hold a worker.
inline constexpr std::chrono::milliseconds UPLOAD_PROOF_TIME{250};

struct LevelProof {
    rules::SolveResult::Verdict verdict = rules::SolveResult::Verdict::GaveUp;
    int fewest = 0;          // solved: the fewest moves that win
    uint64_t positions = 0;  // what the search reached
    std::string refusal;     // why the claim is refused; empty when it stands
};

rules::SolveOptions UploadProofBudget();
LevelProof ProveLevelClaim(const LevelGrid& grid, int64_t claimedMoves,
                           const rules::SolveOptions& budget = UploadProofBudget());

}  // namespace pb::server
