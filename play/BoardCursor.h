// The keyboard's hand on the board: a ring over one cell, moved from cell to cell with the
// arrow keys (over gaps, to the nearest cell that way). Shift and an arrow push the ball under
// it; Enter takes that ball, so the arrows then push it, as they push a ball the pointer has
// touched, and Enter again lets it go; Enter on a black ball touches it, on a turnable cell
// turns the cell. The ring follows a ball it holds or has just pushed, shows gold while it
// holds one, and shows only while the keyboard is in use: the pointer's press hides it, the
// first key brings it back where it was. A won or paused board (a dialog over it) hides it.
//
// The ball held is the controller's: the controller's own arrow keys push it, and the ring
// moves only while no ball is held.
#pragma once

#include "engine/Behaviour.h"
#include "level/Direction.h"

namespace pb {

class BallScript;
class GameController;
class LevelBuilder;

class BoardCursor : public Component<BoardCursor> {
public:
    // The ring's size over a cell, and how far it comes towards the viewer (over the balls).
    static constexpr float RING_SIZE = 90;
    static constexpr float DEPTH = -2;
    // How fast the ring glides to a new cell: the share of the way left, per second, roughly.
    static constexpr float GLIDE_RATE = 24;

    GameController* controller = nullptr;  // set with the screen
    Color roamingColor = Color::White();
    Color holdingColor = Color::White();

    // The rules' number of the cell under the ring; -1 before the board has one.
    int Cell() const { return cell_; }
    bool Shown() const { return shown_; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    int StartCell(const LevelBuilder& board) const;
    int Neighbour(const LevelBuilder& board, int from, Direction direction) const;
    BallScript* BallOn(const LevelBuilder& board, int cell) const;

    int cell_ = -1;
    bool shown_ = false;
    bool placed_ = false;  // the ring is somewhere on the board; a new showing jumps there
    Ref<BallScript> follow_;
};

}  // namespace pb
