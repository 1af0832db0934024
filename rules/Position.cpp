/*
 * Builds a board's opening position, filling ball slots past BallCount with NO_CELL so that
 * comparing whole arrays stays meaningful.
 */
#include "rules/Position.h"

namespace pb::rules {

Position Position::Start(const BoardLayout& layout) {
    Position p;
    p.ballCell.fill(int8_t(NO_CELL));
    for (int b = 0; b < layout.BallCount(); ++b) p.ballCell[b] = int8_t(layout.Balls()[b].startCell);
    for (int cell = 0; cell < CELLS; ++cell) p.direction[cell] = layout.StartDirection(cell);
    return p;
}

}  // namespace pb::rules
