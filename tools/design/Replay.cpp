/*
 * Plays a solution step by step from the settled start position and tallies what its moves did.
 * Taps change the position and are only counted, while each drag goes through Rules::Apply with a
 * fresh event log that Count adds up. A step that cannot be played ends the run early, with valid
 * still false and the counts so far kept.
 */
#include "tools/design/Replay.h"

#include <algorithm>

#include "rules/Rules.h"

namespace pb::design {

using namespace rules;

void SolutionUse::Count(const BoardLayout& layout, const MoveLog& events) {
    bool twin = false;
    for (const MoveEvent& e : events) {
        if (e.IsMove()) {
            longestPush = std::max(longestPush, int(e.rank));
            blackPushed = blackPushed || layout.Balls()[e.ball].colour == BallColour::Black;
            // A push is counted once, by the ball that makes it (rank 1).
            if (e.rank == 1 && e.what == Happened::Carried) ++carries;
            if (e.rank == 1 && e.what == Happened::Retriggered) ++retriggers;
            twin = twin || e.what == Happened::TwinMoved;
        }
        if (e.what == Happened::Stopped) ++boundStops;
    }
    // Counts moves, not balls: three TwinMoved events in one move still add one.
    twinMoves += twin ? 1 : 0;
}

SolutionUse Replay(const CellGrid& grid, const std::vector<Step>& solution) {
    BoardLayout layout(grid);
    Rules rules(layout);
    SolutionUse use;
    Position p = Position::Start(layout);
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
        int ball = rules.BallAt(p, cell);
        if (ball == NO_BALL) return use;
        MoveLog events;
        if (rules.Apply(p, ball, step.dir, &events) != MoveResult::Settled) return use;
        ++use.moves;
        use.Count(layout, events);
        // Overwritten by each drag, so a win that a later drag undoes does not count.
        won = rules.IsWon(p);
    }
    use.valid = won;
    return use;
}

}  // namespace pb::design
