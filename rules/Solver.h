// Fewest-moves search over a level's positions, on the board's own rules (rules/Rules.h). Taps on rotatable cells cost no move, so the
// search runs in layers: every layer is closed under taps before the next move is tried, and
// the first move that wins gives a shortest solution.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rules/BoardLayout.h"
#include "rules/Position.h"

namespace pb::rules {

struct Step {
    enum Kind : uint8_t { Move, Tap } kind = Move;
    int row = 0;
    int column = 0;
    Dir dir = Right;  // moves only
    // The form `pushball-tool play` reads: "R,C:DIR" or "tap:R,C".
    std::string ToString() const;
};

struct SolveResult {
    enum class Verdict { Solved, Unsolvable, GaveUp } verdict = Verdict::GaveUp;
    int moves = 0;               // solved: the fewest moves that win
    std::vector<Step> solution;  // solved: one shortest solution, taps included
    uint64_t states = 0;         // positions reached by the search
};

// The search's budget: it gives up when it has reached maxStates positions or has run for
// maxTime (zero: no time limit), so a caller such as the server can bound what one level costs.
struct SolveOptions {
    uint64_t maxStates = 2'000'000;
    std::chrono::steady_clock::duration maxTime{};
    // Set by another thread to stop the search early (it then gives up), so a caller that no
    // longer needs the answer need not wait for the budget to run out.
    const std::atomic<bool>* cancel = nullptr;
    // Called now and then in long searches with the depth reached and the states so far.
    std::function<void(int depth, uint64_t states)> progress;
};

SolveResult Solve(const CellGrid& grid, const SolveOptions& options = {});
// The same from a position at rest partway through the level.
SolveResult Solve(const BoardLayout& layout, const Position& start, const SolveOptions& options = {});

}  // namespace pb::rules
