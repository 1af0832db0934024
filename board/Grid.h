// One place on the board that holds at most one ball. Cells know their four neighbours (as the
// rules' board links them), so a gap simply leaves a link empty.
//
// The board's logical state is the rules' (rules/Position.h); `ball` is the ball whose picture
// belongs here on screen, kept by the board's replay. The background picture and corner pieces
// are only looks, chosen once when the cell starts. A goal tells its board when a white ball
// comes to it, for the goal flash.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Graphics.h"
#include "level/Direction.h"

namespace pb {

class BallScript;
class LevelBuilder;

// The background picture of a cell and its turn (degrees, counter-clockwise).
struct CellBackground {
    std::string sprite;
    float rotation = 0;
    bool operator==(const CellBackground&) const = default;
};

class Grid : public Component<Grid> {
public:
    Ref<Grid> up, down, right, left;
    Ref<BallScript> ball;
    // What a goal held when it last looked, a frame ago. A change means a ball has just arrived.
    Ref<BallScript> previousBall;
    Ref<LevelBuilder> board;  // the board it was built on
    int number = -1;          // its cell in the rules' board: row × 8 + column

    Ref<SpriteRenderer> blackCell;
    Ref<GameObject> blackCellCurveTL, blackCellCurveTR, blackCellCurveBR, blackCellCurveBL;

    Grid* GetGrid(Direction direction) const;
    // The ball on the neighbour that way, if there is a neighbour and it holds one.
    BallScript* HasBall(Direction direction) const;

    // The background picture rule: which picture a cell shows for the links it lacks.
    static CellBackground BackgroundFor(bool hasUp, bool hasRight, bool hasDown, bool hasLeft);

    void Start() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;

protected:
    void ShowBackgroundAndCorners();
};

}  // namespace pb
