// A cell that pushes an arriving ball on in its direction, a little after it arrives. The
// rotatable variant is the same class on a template tagged "Rotateable Dash Hole"; the player
// turns it by tapping it. What a carry does is the rules'; the cell shows it: it tells whoever
// plays when a ball arrives (input is held while the ball waits) and when it carries one on.
#pragma once

#include "board/Grid.h"

namespace pb {

class DirectionalGrid : public Component<DirectionalGrid, Grid> {
public:
    // How long an arriving ball rests before it is pushed on. Shorter than the input lock an
    // arrival sets (0.25 s), so a ball riding a row of these cells keeps input locked until it
    // comes to rest.
    static constexpr double PUSH_WAIT = 0.2;
    static constexpr float TURN_TIME = 0.5f;

    Direction direction = Direction::Right;  // the way it shows; the rules' state says the same
    Ref<GameObject> arrow;
    Ref<GameObject> rotateableRing;

    // Turns an arrow to show a direction: Right 0°, Up 90°, Left 180°, Down 270°.
    static void SetDirection(GameObject* arrow, Direction direction);
    static float AngleOf(Direction direction);
    void SetDirection(Direction newDirection);
    void SetDirectionWithAnimation(Direction newDirection);
    // The next direction counter-clockwise, as the rules turn the cell; the ball already on the
    // cell is not pushed. A fixed directional cell does not turn.
    void Rotate();

    // The first cell without a ball along the links from grid (grid itself not counted).
    static Grid* GetEmtpyGridInDirection(Grid* grid, Direction direction);
    // The last directional cell holding a ball along the links from grid, looking past empty
    // and occupied cells alike until the links end.
    static DirectionalGrid* GetFurthestDirectionalGrid(Grid* grid, Direction direction);

    // The two moments of a carry the board's replay shows here, told to whoever plays on the
    // board: a ball has arrived and waits PUSH_WAIT (input is held), and the cell has pushed
    // a ball on (a ball sound).
    void BallArrived();
    void BallCarried();

    void Start() override;
    void OnCloned(const CloneMap& map) override;
    const MessageTable* Messages() const override;  // "Rotate"
};

}  // namespace pb
