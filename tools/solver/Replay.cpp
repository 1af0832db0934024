/*
 * Drives a recorded solution through the rules from a settled start and adds up each move's trace,
 * giving up at the first step that cannot be played.
 */
#include "tools/solver/Replay.h"

#include <algorithm>

namespace pb::solver {

SolutionUse Replay(const CellGrid& grid, const std::vector<Step>& solution) {
    BoardLayout layout(grid);
    Rules rules(layout);
    SolutionUse use;
    Position p = Position::Start(layout);
    // Carries at the start run without a trace, so they are not counted as the solution's own.
    rules.Settle(p);
    bool won = false;
    for (const Step& step : solution) {
        int cell = BoardLayout::CellAt(step.row, step.column);
        if (step.kind == Step::Tap) {
            if (!rules.CanTap(p, cell)) return use;
            rules.Tap(p, cell);
            ++use.taps;
            continue;
        }
        int ball = kNoBall;
        for (int b = 0; b < layout.BallCount(); ++b)
            if (p.ballCell[b] == cell) ball = b;
        if (ball == kNoBall) return use;
        MoveTrace trace;
        if (rules.Apply(p, ball, step.dir, &trace) != MoveResult::Settled) return use;
        ++use.moves;
        use.longestPush = std::max(use.longestPush, trace.longestPush);
        use.carries += trace.carries;
        use.retriggers += trace.retriggers;
        use.twinMoves += trace.twinMoved ? 1 : 0;
        use.blackPushed = use.blackPushed || trace.blackPushed;
        // Overwritten after each drag, so a win that a later drag undoes does not count.
        won = rules.IsWon(p);
    }
    use.valid = won;
    return use;
}

}  // namespace pb::solver
