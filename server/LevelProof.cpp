/*
 * Runs the solver once on a grid and turns its verdict into a LevelProof, whose refusal stays
 * empty unless the claim is disproved.
 */
#include "server/LevelProof.h"

namespace pb::server {

rules::SolveOptions UploadProofBudget() {
    rules::SolveOptions budget;
    budget.maxStates = UPLOAD_PROOF_POSITIONS;
    budget.maxTime = UPLOAD_PROOF_TIME;
    return budget;
}

LevelProof ProveLevelClaim(const LevelGrid& grid, int64_t claimedMoves, const rules::SolveOptions& budget) {
    rules::SolveResult solved = rules::Solve(grid, budget);
    LevelProof proof;
    proof.verdict = solved.verdict;
    proof.positions = solved.states;
    switch (solved.verdict) {
        case rules::SolveResult::Verdict::Unsolvable:
            proof.refusal = "the level cannot be won";
            break;
        case rules::SolveResult::Verdict::Solved:
            proof.fewest = solved.moves;
            // With a fewest of 12, a claim of 11 is refused, while 12 or 40 stands.
            if (claimedMoves < solved.moves)
                proof.refusal = "moves " + std::to_string(claimedMoves) + " is below the fewest the level is won in, " +
                                std::to_string(solved.moves);
            break;
        // As with Unsolvable, fewest keeps its default 0, so check the verdict before reading it.
        case rules::SolveResult::Verdict::GaveUp:
            break;
    }
    return proof;
}

}  // namespace pb::server
