/*
 * Assembles the template objects from which boards are copied and stores them in the builder's
 * fields. MakeCell and MakeBall add the parts that a family shares, Picture adds each child image,
 * and CreateFor then adds what is particular to one kind, such as an arrow, a ring or a symbol.
 * The cell behaviours keep references to their child pieces, which their OnCloned methods map to
 * the copy's own pieces. The goal flash is made separately and returned to the caller.
 */
#include "board/BoardTemplates.h"

#include "assets/SpriteNames.h"

#include "board/BallScript.h"
#include "board/BlueBallScript.h"
#include "board/DirectionalGrid.h"
#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "board/RedBallScript.h"
#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "engine/Physics.h"

namespace pb {
namespace {

// A ball of 70 centred on a cell of 80 leaves a rim of 5 units on every side.
constexpr float CELL_SIZE = 80;
constexpr float BALL_SIZE = 70;

// The offset is local to the parent, and a lower z is nearer the viewer: the background lies at
// 0.5, the ring at -0.05, the arrow at -0.1, and a resting ball at -1 in front of them all.
SpriteRenderer* Picture(GameObject* parent, const char* name, const char* sprite, Vec2 size, Vec3 at = {}) {
    GameObject* child = GameObject::Create(name, parent);
    child->localPosition = at;
    return child->AddComponent<SpriteRenderer>(sprite, size);
}

// Background, corner pieces and the kind's own picture; the background sits just behind.
template <class Cell>
Cell* MakeCell(GameObject* object, const char* kindSprite) {
    object->AddComponent<SpriteRenderer>(kindSprite, Vec2(CELL_SIZE, CELL_SIZE));
    auto* cell = object->AddComponent<Cell>();
    cell->blackCell = Picture(object, "Background", "Grid-SSSS", {CELL_SIZE, CELL_SIZE}, {0, 0, 0.5f});
    // A corner piece fills the inside corner where the floor turns round an empty cell, beside
    // the cell's top or bottom edge; hidden until the cell starts and its neighbours are known.
    struct Corner {
        const char* name;
        const char* sprite;
        Vec2 at;
        // A pointer to the Grid field that will hold this piece, so one loop can fill all four
        // fields for either cell class.
        Ref<GameObject> Grid::*slot;
    };
    const Corner corners[] = {
        {"CurveTL", sprites::GRID_CORNER_TOP_LEFT, sprites::CORNER_OFFSET_TOP_LEFT, &Grid::blackCellCurveTL},
        {"CurveTR", sprites::GRID_CORNER_TOP_RIGHT, sprites::CORNER_OFFSET_TOP_RIGHT, &Grid::blackCellCurveTR},
        {"CurveBR", sprites::GRID_CORNER_BOTTOM_RIGHT, sprites::CORNER_OFFSET_BOTTOM_RIGHT, &Grid::blackCellCurveBR},
        {"CurveBL", sprites::GRID_CORNER_BOTTOM_LEFT, sprites::CORNER_OFFSET_BOTTOM_LEFT, &Grid::blackCellCurveBL},
    };
    // Every cell gets all four pieces, since a template has no neighbours to choose by. Later, a
    // cell with no lower neighbour whose right neighbour does have one shows CurveBR, for example.
    for (const Corner& corner : corners) {
        SpriteRenderer* piece = Picture(object, corner.name, corner.sprite, sprites::CORNER_SIZE, {corner.at.x, corner.at.y, 0.5f});
        piece->gameObject()->SetActive(false);
        static_cast<Grid*>(cell)->*corner.slot = piece->gameObject();
    }
    return cell;
}

template <class Ball>
Ball* MakeBall(GameObject* object, const char* sprite) {
    object->AddComponent<SpriteRenderer>(sprite, Vec2(BALL_SIZE, BALL_SIZE));
    // Half the picture's width, 35, so the area that can be hit matches the drawn ball.
    object->AddComponent<CircleCollider>()->radius = BALL_SIZE / 2;
    return object->AddComponent<Ball>();
}

}  // namespace

void BoardTemplates::CreateFor(LevelBuilder& builder) {
    builder.hole = GameObject::CreateTemplate("Hole");
    MakeCell<Grid>(builder.hole, "Hole-Empty");

    builder.goal = GameObject::CreateTemplate("Goal");
    MakeCell<Grid>(builder.goal, "Goal-Full");

    builder.directionalHole = GameObject::CreateTemplate("Dash Hole");
    // This kind gets no ring, so rotateableRing stays empty; DirectionalGrid tests for that before
    // turning or placing it.
    auto* dash = MakeCell<DirectionalGrid>(builder.directionalHole, "Dash-Hole-Empty");
    dash->arrow = Picture(builder.directionalHole, "Arrow", "Arrow", {CELL_SIZE * 0.6f, CELL_SIZE * 0.6f}, {0, 0, -0.1f})
                      ->gameObject();

    builder.rotateableDashHole = GameObject::CreateTemplate("Rotateable Dash Hole");
    builder.rotateableDashHole->tag = "Rotateable Dash Hole";
    auto* turning = MakeCell<DirectionalGrid>(builder.rotateableDashHole, "Dash-Hole-Empty-Rotateable");
    turning->arrow =
        Picture(builder.rotateableDashHole, "Arrow", "Arrow", {CELL_SIZE * 0.6f, CELL_SIZE * 0.6f}, {0, 0, -0.1f})
            ->gameObject();
    turning->rotateableRing =
        Picture(builder.rotateableDashHole, "Ring", sprites::RING, {CELL_SIZE, CELL_SIZE}, {0, 0, -0.05f})->gameObject();
    // A tap on the rotatable cell is found by a ray cast, like a ball.
    builder.rotateableDashHole->AddComponent<BoxCollider>()->size = {CELL_SIZE, CELL_SIZE};

    builder.whiteBall = GameObject::CreateTemplate("White Ball");
    MakeBall<BallScript>(builder.whiteBall, "Ball-White");
    builder.blackBall = GameObject::CreateTemplate("Black Ball");
    MakeBall<BallScript>(builder.blackBall, "Ball-Black");
    builder.redBall = GameObject::CreateTemplate("Red Ball");
    MakeBall<RedBallScript>(builder.redBall, "Ball-Red");
    // The symbol has to be a child picture, because ShowSymbol changes the sprites of children
    // only. The circle is just what shows until a symbol is set.
    Picture(builder.redBall, "Shape", "Ball-Shape-Circle", {BALL_SIZE * 0.45f, BALL_SIZE * 0.45f}, {0, 0, -0.1f});
    builder.blueBall = GameObject::CreateTemplate("Blue Ball");
    MakeBall<BlueBallScript>(builder.blueBall, "Ball-Blue");
    // The circle agrees with BlueBallScript's starting id of 0.
    Picture(builder.blueBall, "Shape", "Ball-Shape-Circle", {BALL_SIZE * 0.45f, BALL_SIZE * 0.45f}, {0, 0, -0.1f});
}

// Returns the emitter rather than its object; the object is reached through it.
ParticleEmitter* BoardTemplates::CreateGoalFlash() {
    GameObject* flash = GameObject::CreateTemplate("Goal Flash");
    return flash->AddComponent<ParticleEmitter>(ParticleEmitter::GoalFlash());
}

}  // namespace pb
