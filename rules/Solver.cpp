/*
 * Searches breadth-first for the fewest drags that win. A layer holds the positions first reached
 * with the same number of drags: taps extend it in place, drags fill the next one, and
 * PositionTable filters out positions already seen. `arrivals` runs parallel to the table, entry i
 * telling how position i was first reached, so PathTo can walk back from the win. The search stops
 * at a winning drag, when a layer comes up empty, or when the budget runs out.
 */
#include "rules/Solver.h"

#include <algorithm>

#include "rules/PositionTable.h"
#include "rules/Rules.h"

namespace pb::rules {

std::string Step::ToString() const {
    std::string where = std::to_string(row) + "," + std::to_string(column);
    if (kind == Tap) return "tap:" + where;
    return where + ":" + DirName(dir);
}

namespace {

// How a position was first reached: from which one, by what.
struct Arrival {
    // ABSENT marks the starting position, which is where PathTo stops walking back.
    uint32_t from = PositionTable::ABSENT;
    uint8_t cell = 0;  // the ball's cell before the move, or the tapped cell
    uint8_t kind = Step::Move;
    uint8_t dir = 0;
};

std::vector<Step> PathTo(uint32_t index, const std::vector<Arrival>& arrivals) {
    std::vector<Step> steps;
    for (; arrivals[index].from != PositionTable::ABSENT; index = arrivals[index].from) {
        const Arrival& a = arrivals[index];
        Step s;
        s.kind = Step::Kind(a.kind);
        s.row = BoardLayout::Row(a.cell);
        s.column = BoardLayout::Column(a.cell);
        s.dir = Dir(a.dir);
        steps.push_back(s);
    }
    std::reverse(steps.begin(), steps.end());
    return steps;
}

}  // namespace

SolveResult Solve(const CellGrid& grid, const SolveOptions& options) {
    BoardLayout layout(grid);
    Position start = Position::Start(layout);
    // The search needs a board at rest: Rules::Apply takes balls on directional cells as already
    // seen, so without settling first they would sit there uncarried.
    Rules(layout).Settle(start);
    return Solve(layout, start, options);
}

SolveResult Solve(const BoardLayout& layout, const Position& start, const SolveOptions& options) {
    Rules rules(layout);
    SolveResult result;
    if (layout.Goals().empty()) {
        result.verdict = SolveResult::Verdict::Unsolvable;
        result.states = 1;
        return result;
    }
    PositionTable table(layout);
    std::vector<Arrival> arrivals;
    bool added = false;
    table.Insert(start, added);
    arrivals.push_back({});

    std::vector<int> playable;
    for (int b = 0; b < layout.BallCount(); ++b)
        if (rules.IsPlayable(b)) playable.push_back(b);

    // Adds to `arrivals` only when the table grew, which keeps their indices equal. A position
    // seen before returns ABSENT and keeps its earlier, no longer path.
    auto reach = [&](const Position& p, uint32_t from, const Arrival& how, std::vector<uint32_t>& into) {
        uint32_t index = table.Insert(p, added);
        if (!added) return PositionTable::ABSENT;
        Arrival a = how;
        a.from = from;
        arrivals.push_back(a);
        into.push_back(index);
        return index;
    };

    // The clock and the cancel flag are read once every few thousand positions: often enough
    // for a budget of milliseconds, rarely enough to cost nothing.
    const bool timed = options.maxTime > std::chrono::steady_clock::duration::zero();
    const auto deadline = std::chrono::steady_clock::now() + options.maxTime;
    uint32_t nextCheck = 4096;
    auto overBudget = [&] {
        // The state limit is tested on every call; only the clock and the cancel flag wait for
        // `nextCheck`.
        if (table.Size() >= options.maxStates) return true;
        if ((!timed && !options.cancel) || table.Size() < nextCheck) return false;
        nextCheck = table.Size() + 4096;
        if (options.cancel && options.cancel->load(std::memory_order_relaxed)) return true;
        return timed && std::chrono::steady_clock::now() >= deadline;
    };

    auto gaveUp = [&] {
        result.verdict = SolveResult::Verdict::GaveUp;
        result.states = table.Size();
        return result;
    };

    std::vector<uint32_t> layer{0}, next;
    uint64_t reported = 0;
    for (int depth = 0; !layer.empty(); ++depth) {
        // Taps cost nothing: close the layer under them first.
        for (size_t i = 0; i < layer.size() && !layout.RotatableCells().empty(); ++i) {
            // `layer` grows while this loop runs, since reach appends to it, so tapped positions
            // are tapped in turn. That ends because a fourth tap on one cell restores its first
            // direction, a position already in the table.
            Position p = table.At(layer[i]);
            for (int cell : layout.RotatableCells()) {
                if (!rules.CanTap(p, cell)) continue;
                Position tapped = p;
                rules.Tap(tapped, cell);
                reach(tapped, layer[i], Arrival{0, uint8_t(cell), Step::Tap, 0}, layer);
                if (overBudget()) return gaveUp();
            }
        }
        next.clear();
        for (uint32_t from : layer) {
            Position p = table.At(from);
            for (int ball : playable) {
                for (int d = 0; d < 4; ++d) {
                    Position moved = p;
                    if (rules.Apply(moved, ball, Dir(d)) != MoveResult::Settled) continue;
                    // The step records the cell the ball left, read from `p` because Apply has
                    // changed `moved`. A ball index would not do, as At may renumber
                    // interchangeable balls from one position to the next.
                    Arrival how{from, uint8_t(p.ballCell[ball]), Step::Move, uint8_t(d)};
                    uint32_t index = reach(moved, from, how, next);
                    // A position seen before can still win here: the level may start won, and
                    // the win is only checked after a move.
                    if (!rules.IsWon(moved)) {
                        // Tested after the win check, so a win on the last permitted position
                        // still counts.
                        if (overBudget()) return gaveUp();
                        continue;
                    }
                    if (index == PositionTable::ABSENT) {
                        // This extra entry has no position in the table, so the two no longer
                        // match; that is acceptable only because the search returns right after.
                        arrivals.push_back(how);
                        index = uint32_t(arrivals.size() - 1);
                    }
                    result.verdict = SolveResult::Verdict::Solved;
                    // A win from the layer at depth 2 takes 3 moves; taps appear in the solution
                    // but are not counted.
                    result.moves = depth + 1;
                    result.solution = PathTo(index, arrivals);
                    result.states = table.Size();
                    return result;
                }
            }
            if (options.progress && table.Size() >= reported + 250'000) {
                reported = table.Size();
                options.progress(depth + 1, reported);
            }
        }
        layer.swap(next);
    }
    // No layer is left to expand, so every reachable position has been tried without a win.
    result.verdict = SolveResult::Verdict::Unsolvable;
    result.states = table.Size();
    return result;
}

}  // namespace pb::rules
