// The digit values of a cell code as whole numbers: a cell code is one cell kind plus one ball
// kind plus the identifier digit (341 = Goal + RedBall + symbol 1). The editor palette paints
// with these and the board compares against them.
#pragma once

namespace pb {

enum class SpotType : int {
    // Cell kinds (hundreds digit).
    NoHole = 100,
    Hole = 200,
    Goal = 300,
    DirectionalHole = 400,
    RotateableDashHole = 500,
    // Ball kinds (tens digit).
    NoBall = 10,
    WhiteBall = 20,
    BlackBall = 30,
    RedBall = 40,
    BlueBall = 50,
};

constexpr int ToCode(SpotType type) { return static_cast<int>(type); }

}  // namespace pb
