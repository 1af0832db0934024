// One place on the board that holds at most one ball. Cells know their four neighbours, so a
// ball finds its way by following links, and a gap simply leaves a link empty.
//
// The links and the ball are the board's logical state; the background picture and corner
// pieces are only looks, chosen once when the cell starts.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Graphics.h"
#include "level/Direction.h"

namespace pb {

class BallScript;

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
    // What the cell held when it last looked: each frame on goals, each physics step on
    // directional cells. A change means a ball has just arrived.
    Ref<BallScript> previousBall;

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
