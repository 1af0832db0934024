// The fewest moves of a level, searched on a thread of its own so the screen keeps running:
// the completion dialog shows the player's moves beside them. The search has a budget; a
// level too large for it has no answer. Destroying the search stops it and waits for its
// thread, which notices within a few thousand positions.
#pragma once

#include <atomic>
#include <thread>

#include "level/LevelGrid.h"
#include "rules/Solver.h"

namespace pb {

class FewestMovesSearch {
public:
    static constexpr uint64_t MAXIMUM_POSITIONS = 1'000'000;
    static constexpr std::chrono::seconds MAXIMUM_TIME{3};

    explicit FewestMovesSearch(const LevelGrid& grid);
    ~FewestMovesSearch();
    FewestMovesSearch(const FewestMovesSearch&) = delete;
    FewestMovesSearch& operator=(const FewestMovesSearch&) = delete;

    bool Done() const { return done_.load(std::memory_order_acquire); }
    // Only once Done.
    const rules::SolveResult& Result() const { return result_; }

private:
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    rules::SolveResult result_;
    std::thread thread_;
};

}  // namespace pb
