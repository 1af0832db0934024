/*
 * Lists the features of a level as short names in a fixed order. Most come from the board layout,
 * but "chain" and "carry-back" depend on how the given solution was played, so two solutions of
 * one grid can give different lists.
 */
#include "tools/design/Mechanics.h"

namespace pb::design {

using namespace rules;

namespace {

// A gap inside the board's outline, as opposed to the empty margin round it: some cell lies
// on both sides of it in its row or in its column.
bool HasInnerGap(const BoardLayout& layout) {
    auto exists = [&](int r, int c) { return layout.Kind(BoardLayout::CellAt(r, c)) != CellKind::None; };
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            if (exists(r, c)) continue;
            bool left = false, right = false, up = false, down = false;
            for (int x = 0; x < c; ++x) left = left || exists(r, x);
            for (int x = c + 1; x < COLUMNS; ++x) right = right || exists(r, x);
            for (int y = 0; y < r; ++y) up = up || exists(y, c);
            for (int y = r + 1; y < ROWS; ++y) down = down || exists(y, c);
            // In a row with cells at columns 0 and 2, a hole at column 1 counts. A missing corner
            // does not, having neighbours on just one side in each direction.
            if ((left && right) || (up && down)) return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> Mechanics(const CellGrid& grid, const SolutionUse& use) {
    BoardLayout layout(grid);
    bool black = false, red = false, blue = false, arrows = false, dials = false;
    for (const BallInfo& ball : layout.Balls()) {
        black = black || ball.colour == BallColour::Black;
        // A red or blue ball counts only when it has a twin, while a single black ball is enough.
        red = red || (ball.colour == BallColour::Red && ball.twin != NO_BALL);
        blue = blue || (ball.colour == BallColour::Blue && ball.twin != NO_BALL);
    }
    // This list can hold both kinds of cell, so each one's kind decides between arrows and dials.
    for (int cell : layout.DirectionalCells()) {
        arrows = arrows || layout.Kind(cell) == CellKind::Directional;
        dials = dials || layout.Kind(cell) == CellKind::Rotatable;
    }
    std::vector<std::string> out{"goal"};
    // A longest push of 1 is an ordinary move and adds no name.
    if (use.longestPush >= 2) out.push_back("chain");
    if (HasInnerGap(layout)) out.push_back("gaps");
    if (layout.Goals().size() > 1) out.push_back("goals");
    if (black) out.push_back("black");
    if (arrows) out.push_back("arrows");
    if (dials) out.push_back("dials");
    if (blue) out.push_back("blue twins");
    if (red) out.push_back("red twins");
    if (use.retriggers > 0) out.push_back("carry-back");
    return out;
}

}  // namespace pb::design
