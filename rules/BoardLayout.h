// The fixed part of a level as the rules see it: which cells exist and how they link, what
// each cell is, where the goals are, the balls' colours and their twins. Built once per level
// from the 8 x 8 grid of cell codes; the moving part lives in Position.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelGrid.h"

namespace pb::rules {

constexpr int ROWS = 8;
constexpr int COLUMNS = 8;
constexpr int CELLS = ROWS * COLUMNS;
constexpr int NO_CELL = -1;  // a ball built on a gap stands on no cell, for good
constexpr int GONE = -2;    // the cell of a ball the destroyer took
constexpr int NO_BALL = -1;

// Whether a ball's cell is a place on the board (not a gap, not destroyed).
inline bool OnBoard(int cell) { return cell >= 0; }

// The same numbering as the game's directions: 0 right, 1 up (towards row 0), 2 left, 3 down.
enum Dir : uint8_t { Right = 0, Up = 1, Left = 2, Down = 3 };

inline Dir Opposite(Dir d) { return Dir((d + 2) & 3); }
inline bool IsHorizontal(Dir d) { return d == Right || d == Left; }
const char* DirName(Dir d);  // "right", "up", "left", "down"

enum class CellKind : uint8_t { None, Hole, Goal, Directional, Rotatable };
enum class BallColour : uint8_t { White, Black, Red, Blue };

using CellGrid = LevelGrid;

struct BallInfo {
    BallColour colour = BallColour::White;
    int symbol = 0;       // units digit of the code; pairs red and blue twins
    int startCell = NO_CELL;  // NO_CELL for a ball drawn on a gap: it never moves
    int twin = NO_BALL;   // the ball the game moves along with this one, if any
};

class BoardLayout {
public:
    explicit BoardLayout(const CellGrid& codes);

    CellKind Kind(int cell) const { return kind_[cell]; }
    bool IsDirectional(int cell) const {
        return kind_[cell] == CellKind::Directional || kind_[cell] == CellKind::Rotatable;
    }
    // The neighbour in direction d, or NO_CELL at the edge and next to gaps.
    int Link(int cell, Dir d) const { return link_[cell][d]; }
    Dir StartDirection(int cell) const { return startDir_[cell]; }

    const std::vector<int>& Goals() const { return goals_; }
    // Directional and rotatable cells in the order the game checks them each physics step
    // (the order they were built in: row by row, left to right).
    const std::vector<int>& DirectionalCells() const { return directional_; }
    const std::vector<int>& RotatableCells() const { return rotatable_; }
    const std::vector<BallInfo>& Balls() const { return balls_; }
    int BallCount() const { return int(balls_.size()); }
    bool HasBlackBall() const;
    const CellGrid& Codes() const { return codes_; }

    static int Row(int cell) { return cell / COLUMNS; }
    static int Column(int cell) { return cell % COLUMNS; }
    static int CellAt(int row, int column) { return row * COLUMNS + column; }

private:
    CellGrid codes_{};
    std::array<CellKind, CELLS> kind_{};
    std::array<std::array<int, 4>, CELLS> link_{};
    std::array<Dir, CELLS> startDir_{};
    std::vector<int> goals_;
    std::vector<int> directional_;
    std::vector<int> rotatable_;
    std::vector<BallInfo> balls_;
};

}  // namespace pb::rules
