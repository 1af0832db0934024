/*
 * Keeps a directional cell's arrow and ring in step with the direction it holds, and passes
 * questions about the board to the rules. A tap runs through Rotate, which has the rules apply the
 * move and the board show the resulting events. The static searches turn a cell into its number,
 * ask the rules, and turn the answer back into a cell on screen.
 */
#include "board/DirectionalGrid.h"

#include <cmath>

#include "board/LevelBuilder.h"
#include "engine/Tween.h"

namespace pb {

float DirectionalGrid::AngleOf(Direction direction) {
    switch (direction) {
        case Direction::Right: return 0;
        case Direction::Up: return 90;
        case Direction::Left: return 180;
        case Direction::Down: return 270;
        default: return 0;
    }
}

void DirectionalGrid::SetDirection(GameObject* arrow, Direction direction) {
    if (!arrow || direction == Direction::Other) return;
    arrow->localEulerAngles.z = AngleOf(direction);
}

void DirectionalGrid::SetDirection(Direction newDirection) {
    direction = newDirection;
    SetDirection(arrow.get(), direction);
}

void DirectionalGrid::SetDirectionWithAnimation(Direction newDirection) {
    direction = newDirection;
    if (newDirection == Direction::Other) return;
    float target = AngleOf(newDirection);
    for (GameObject* piece : {arrow.get(), rotateableRing.get()}) {
        if (!piece) continue;
        // Turn the short way round (Down to Right is a quarter turn on, not three back), and
        // settle on the plain angle once there.
        float from = piece->localEulerAngles.z;
        // From Down (270) to Right (0) the raw step is -270, which becomes +90, so the piece turns
        // to 360 and is then set to 0. A half turn always comes out as +180, counter-clockwise.
        float step = std::fmod(target - from, 360.f);
        if (step > 180) step -= 360;
        if (step <= -180) step += 360;
        Vec3 to = piece->localEulerAngles;
        to.z = from + step;
        // A turn may still be running. It is stopped so that two tweens don't pull at one angle,
        // and the new one starts from the angle reached so far.
        Tweens::Kill(piece);
        Tweens::Rotate(piece, to, TURN_TIME).OnComplete([piece, target] { piece->localEulerAngles.z = target; });
    }
}

void DirectionalGrid::Rotate() {
    if (!board || !board->Shows(this)) return;
    rules::Outcome turned = board->BoardRules().Apply(board->state, rules::Move::TapOn(number));
    // Apply hands back a new state, which is adopted only when the move settled; otherwise the
    // board and its picture stay as they were.
    if (turned.result != rules::MoveResult::Settled) return;
    board->state = turned.state;
    board->Show(turned.events);
}

Grid* DirectionalGrid::GetEmtpyGridInDirection(Grid* grid, Direction direction) {
    if (!grid || !grid->board || !grid->board->Shows(grid) || direction == Direction::Other) return nullptr;
    LevelBuilder& b = *grid->board;
    return b.CellView(b.BoardRules().FirstEmpty(b.state, grid->number, rules::Dir(direction)));
}

DirectionalGrid* DirectionalGrid::GetFurthestDirectionalGrid(Grid* grid, Direction direction) {
    if (!grid || !grid->board || !grid->board->Shows(grid) || direction == Direction::Other) return nullptr;
    LevelBuilder& b = *grid->board;
    // The cast yields null when there is no such cell or it is of another kind.
    return dynamic_cast<DirectionalGrid*>(
        b.CellView(b.BoardRules().FurthestDirectional(b.state, grid->number, rules::Dir(direction))));
}

void DirectionalGrid::BallArrived() {
    if (board) board->Raise(board->ballArrived);
}

void DirectionalGrid::BallCarried() {
    if (board) board->Raise(board->ballCarried);
}

// Replaces Grid::Start, so it has to choose the background and corners itself. The direction may
// have been set before this without turning the ring, so both pieces are placed here.
void DirectionalGrid::Start() {
    SetDirection(arrow.get(), direction);
    if (rotateableRing) SetDirection(rotateableRing.get(), direction);
    ShowBackgroundAndCorners();
}

// Without this mapping a copy would go on turning the template's arrow and ring instead of its
// own.
void DirectionalGrid::OnCloned(const CloneMap& map) {
    Grid::OnCloned(map);
    arrow = map.Map(arrow.get());
    rotateableRing = map.Map(rotateableRing.get());
}

const MessageTable* DirectionalGrid::Messages() const {
    static const MessageTable table{{
        {"Rotate", [](Behaviour& b, const MessageArg&) { static_cast<DirectionalGrid&>(b).Rotate(); }},
    }};
    return &table;
}

}  // namespace pb
