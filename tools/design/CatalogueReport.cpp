/*
 * Solves the levels one after another, printing each row once its level is finished and the totals
 * at the end. A solved level has its solution replayed, so the mechanics column reflects how it
 * was won as well as what is on the board. The solver's move count is then set against the stored
 * par, and the mismatches are counted for the caller.
 */
#include "tools/design/CatalogueReport.h"

#include <chrono>

#include "tools/design/Mechanics.h"
#include "tools/design/Replay.h"
#include "rules/Solver.h"

namespace pb::design {

using namespace rules;

int PrintCatalogueReport(const std::vector<CatalogueLevel>& levels, std::FILE* out) {
    int wrong = 0;
    long long totalPar = 0;
    unsigned long long totalStates = 0;
    auto started = std::chrono::steady_clock::now();
    std::fprintf(out, "%4s  %-28s %-60s %4s %9s\n", "#", "title", "mechanics", "par", "states");
    for (size_t i = 0; i < levels.size(); ++i) {
        const CatalogueLevel& level = levels[i];
        SolveResult result = Solve(level.grid);
        totalStates += result.states;
        std::string mechanics, par;
        if (result.verdict == SolveResult::Verdict::Solved) {
            for (const std::string& m : Mechanics(level.grid, Replay(level.grid, result.solution)))
                mechanics += (mechanics.empty() ? "" : ", ") + m;
            totalPar += result.moves;
            par = std::to_string(result.moves);
            // Both numbers are shown when they differ: a minimum of 12 against a stored 14 prints
            // "12 (stored 14)".
            if (result.moves != level.storedMoves) {
                par += " (stored " + std::to_string(level.storedMoves) + ")";
                ++wrong;
            }
        } else {
            // A level without a solution counts as wrong whatever its stored par. It has an empty
            // mechanics column and adds nothing to the par total, though its states are counted.
            par = result.verdict == SolveResult::Verdict::Unsolvable ? "unsolvable" : "gave up";
            ++wrong;
        }
        std::fprintf(out, "%4zu  %-28s %-60s %4s %9llu\n", i + 1, level.title.c_str(), mechanics.c_str(),
                     par.c_str(), (unsigned long long)result.states);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(out, "total: %zu levels, par %lld, %llu states, %.2f s", levels.size(), totalPar, totalStates,
                 seconds);
    if (wrong) std::fprintf(out, ", %d with a wrong or missing par", wrong);
    std::fprintf(out, "\n");
    return wrong;
}

}  // namespace pb::design
