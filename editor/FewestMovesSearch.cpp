/*
 * Runs the solver in its own thread on a copy of the grid, so the caller's grid may change or go
 * meanwhile.
 */
#include "editor/FewestMovesSearch.h"

namespace pb {

FewestMovesSearch::FewestMovesSearch(const LevelGrid& grid) {
    thread_ = std::thread([this, grid] {
        rules::SolveOptions options;
        options.maxStates = MAXIMUM_POSITIONS;
        options.maxTime = MAXIMUM_TIME;
        options.cancel = &cancel_;
        result_ = rules::Solve(grid, options);
        // Stored after result_, so a reader who sees Done also sees the finished result.
        done_.store(true, std::memory_order_release);
    });
}

FewestMovesSearch::~FewestMovesSearch() {
    cancel_ = true;
    if (thread_.joinable()) thread_.join();
}

}  // namespace pb
