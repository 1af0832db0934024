// A cell that pushes an arriving ball on in its direction, a little after it arrives. The
// rotatable variant is the same class on a template tagged "Rotateable Dash Hole"; the player
// turns it by tapping it.
#pragma once

#include <vector>

#include "board/Grid.h"

namespace pb {

class DirectionalGrid : public Component<DirectionalGrid, Grid> {
public:
    // How long an arriving ball rests before it is pushed on. Shorter than the input lock an
    // arrival sets (0.25 s), so a ball riding a row of these cells keeps input locked until it
    // comes to rest.
    static constexpr double PUSH_WAIT = 0.2;
    static constexpr float TURN_TIME = 0.5f;

    Direction direction = Direction::Right;
    Ref<GameObject> arrow;
    Ref<GameObject> rotateableRing;

    // Turns an arrow to show a direction: Right 0°, Up 90°, Left 180°, Down 270°.
    static void SetDirection(GameObject* arrow, Direction direction);
    static float AngleOf(Direction direction);
    void SetDirection(Direction newDirection);
    void SetDirectionWithAnimation(Direction newDirection);
    // The next direction counter-clockwise; the ball already on the cell is not pushed.
    void Rotate();

    // The first cell without a ball along the links from grid (grid itself not counted).
    static Grid* GetEmtpyGridInDirection(Grid* grid, Direction direction);
    // The last directional cell holding a ball along the links from grid, looking past empty
    // and occupied cells alike until the links end.
    static DirectionalGrid* GetFurthestDirectionalGrid(Grid* grid, Direction direction);

    // Pushes the ball one step in this cell's direction when it can go. A cell pushes a given
    // ball at most once per player move, so a closed loop of these cells cannot push (or
    // re-trigger) a ball round for ever: the ball stops where the loop would repeat.
    bool PushOn(BallScript* ball);

    void Start() override;
    void FixedUpdate() override;
    void OnCloned(const CloneMap& map) override;
    const MessageTable* Messages() const override;  // "Rotate"

private:
    static Routine PushAfterWait(Ref<DirectionalGrid> cell, Ref<BallScript> ball);
};

}  // namespace pb
