#include "rules/BoardLayout.h"

namespace pb::rules {

const char* DirName(Dir d) {
    static const char* const names[] = {"right", "up", "left", "down"};
    return names[d & 3];
}

namespace {

// The digit rule of the cell code: truncating division, so negative codes give negative
// digits, which name no cell and no ball.
int Digit(int code, int n) {
    int power = n == 1 ? 1 : n == 2 ? 10 : 100;
    return (code / power) % 10;
}

CellKind KindOf(int code) {
    switch (Digit(code, 3)) {
        case 2: return CellKind::Hole;
        case 3: return CellKind::Goal;
        case 4: return CellKind::Directional;
        case 5: return CellKind::Rotatable;
        default: return CellKind::None;
    }
}

}  // namespace

BoardLayout::BoardLayout(const CellGrid& codes) : codes_(codes) {
    for (int cell = 0; cell < CELLS; ++cell) {
        int code = codes[Row(cell)][Column(cell)];
        kind_[cell] = KindOf(code);
        startDir_[cell] = Dir(((Digit(code, 1) % 4) + 4) % 4);
        if (kind_[cell] == CellKind::Goal) goals_.push_back(cell);
        if (IsDirectional(cell)) directional_.push_back(cell);
        if (kind_[cell] == CellKind::Rotatable) rotatable_.push_back(cell);
    }
    for (int cell = 0; cell < CELLS; ++cell) {
        int r = Row(cell), c = Column(cell);
        auto at = [&](int rr, int cc) {
            if (kind_[cell] == CellKind::None) return NO_CELL;
            if (rr < 0 || rr >= ROWS || cc < 0 || cc >= COLUMNS) return NO_CELL;
            int n = CellAt(rr, cc);
            return kind_[n] == CellKind::None ? NO_CELL : n;
        };
        link_[cell][Right] = at(r, c + 1);
        link_[cell][Up] = at(r - 1, c);
        link_[cell][Left] = at(r, c - 1);
        link_[cell][Down] = at(r + 1, c);
    }
    // Balls in the order the builder creates them; twins pair as it pairs them: each new red
    // or blue ball with every earlier one of its colour and symbol, both ways, so with three
    // or more of a symbol the later pairings overwrite the earlier ones.
    for (int cell = 0; cell < CELLS; ++cell) {
        int code = codes[Row(cell)][Column(cell)];
        BallInfo ball;
        switch (Digit(code, 2)) {
            case 2: ball.colour = BallColour::White; break;
            case 3: ball.colour = BallColour::Black; break;
            case 4: ball.colour = BallColour::Red; break;
            case 5: ball.colour = BallColour::Blue; break;
            default: continue;
        }
        ball.symbol = Digit(code, 1);
        ball.startCell = kind_[cell] == CellKind::None ? NO_CELL : cell;
        int self = int(balls_.size());
        balls_.push_back(ball);
        if (ball.colour != BallColour::Red && ball.colour != BallColour::Blue) continue;
        for (int other = 0; other < self; ++other) {
            if (balls_[other].colour == ball.colour && balls_[other].symbol == ball.symbol) {
                balls_[self].twin = other;
                balls_[other].twin = self;
            }
        }
    }
}

bool BoardLayout::HasBlackBall() const {
    for (auto& b : balls_)
        if (b.colour == BallColour::Black) return true;
    return false;
}

}  // namespace pb::rules
