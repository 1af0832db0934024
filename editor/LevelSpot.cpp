/*
 * Paints and draws board cells from three-digit codes: hundreds for the floor kind, tens for the
 * ball kind, units for an identifier. Start works out the cell's row and column from its position,
 * and Code uses them to reach the matching number in the edited level's grid. ChangeLook writes a
 * new number there through Paint, and UpdateLook reads it back every frame. The cell keeps no copy
 * of its code, so a change made to the grid elsewhere shows up by itself.
 */
#include "editor/LevelSpot.h"

#include <algorithm>
#include <cmath>

#include "board/DirectionalGrid.h"
#include "editor/LevelEditor.h"
#include "editor/LevelTool.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "level/LevelInfo.h"

namespace pb {

std::vector<LevelSpot*> LevelSpot::list;

namespace {

constexpr Color DIRECTIONAL_ARROW = Color::White();
constexpr Color TURNABLE_ARROW = Color::Hex(0x3ddc84);
constexpr float MARKER_DEPTH = -0.5f;

// Place value of digit n, counted from 1 at the units: 1 gives 1, 2 gives 10 and 3 gives 100.
int Power10(int n) {
    int p = 1;
    for (int i = 1; i < n; ++i) p *= 10;
    return p;
}

// Digit n of the code becomes `value`, the other digits stay.
int SetNthDigit(int code, int n, int value) { return code + (value - LevelSpot::GetNthDigit(code, n)) * Power10(n); }

bool IsBall(SpotType paint) {
    switch (paint) {
        case SpotType::NoBall:
        case SpotType::WhiteBall:
        case SpotType::BlackBall:
        case SpotType::RedBall:
        case SpotType::BlueBall: return true;
        default: return false;
    }
}

}  // namespace

int LevelSpot::GetNthDigit(int number, int n) { return LevelInfo::GetNthDigit(number, n); }

// Ball paints change the tens digit and floor paints the hundreds digit. With 2 as the white
// ball's digit, painting it with identifier 3 on 110 goes 120, then 220 for the added hole, then
// 223. Painting empty space with identifier 0 on 223 goes 123, 113, 110.
int LevelSpot::Paint(int code, SpotType paint, int identifier) {
    int p = ToCode(paint);
    if (IsBall(paint)) {
        code = SetNthDigit(code, 2, p / 10);
        // A ball dropped on empty space gets a hole to sit in.
        if (paint != SpotType::NoBall && GetNthDigit(code, 3) == 1) code += 100;
    } else {
        code = SetNthDigit(code, 3, p / 100);
        // Empty space holds no ball.
        if (paint == SpotType::NoHole) code = SetNthDigit(code, 2, 1);
    }
    // The units digit serves as both pair symbol and arrow direction, so it is rewritten whatever
    // the paint is.
    return SetNthDigit(code, 1, identifier);
}

const char* LevelSpot::FloorPicture(int kind) {
    switch (kind) {
        case 1: return EMPTY;
        case 2: return "Hole-Empty";
        case 3: return "Goal-Full";
        case 4: return "Dash-Hole-Empty";
        case 5: return "Dash-Hole-Empty-Rotateable";
        default: return nullptr;
    }
}

const char* LevelSpot::BallPicture(int ball) {
    switch (ball) {
        case 1: return EMPTY;
        case 2: return "Ball-White";
        case 3: return "Ball-Black";
        case 4: return "Ball-Red";
        case 5: return "Ball-Blue";
        default: return nullptr;
    }
}

const char* LevelSpot::SymbolPicture(int identifier) {
    switch (identifier) {
        case 0: return "Ball-Shape-Circle";
        case 1: return "Ball-Shape-Square";
        case 2: return "Ball-Shape-Star";
        case 3: return "Ball-Shape-Triangle";
        default: return nullptr;
    }
}

// Points into the live record, so callers fetch it again for each use instead of keeping it. The
// row is the first index, the column the second.
int32_t* LevelSpot::Code() const {
    LevelEditor* editor = LevelEditor::instance;
    LevelInfo* level = editor ? editor->Level() : nullptr;
    if (!level || positionX < 0 || positionX >= LEVEL_ROWS || positionY < 0 || positionY >= LEVEL_COLUMNS) return nullptr;
    return &level->data[positionX][positionY];
}

void LevelSpot::OnEnable() {
    // The search keeps a cell from being listed twice. The list does not own its cells; OnDisable
    // takes them out again.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void LevelSpot::OnDisable() { list.erase(std::remove(list.begin(), list.end(), this), list.end()); }

void LevelSpot::Start() {
    GameObject* self = gameObject();
    for (GameObject* child : self->Children()) {
        auto* picture = child->GetComponent<SpriteRenderer>();
        if (child->name == "Level Ball")
            ballSprite = picture;
        else if (!gridSprite)
            gridSprite = picture;
    }
    // The marker becomes a child of the ball picture and stays hidden until UpdateLook finds a red
    // or blue ball.
    if (ballSprite && ballIDMarkerResource) {
        ballIDMarker = GameObject::Instantiate(ballIDMarkerResource, ballSprite->gameObject());
        ballIDMarker->localPosition = {0, 0, MARKER_DEPTH};
        ballIDMarker->SetActive(false);
    }
    // Where the cell sits on the board says which cell of the grid it paints.
    positionY = int(std::floor(self->localPosition.x / SPACING)) + 4;
    // Rows count downwards while y grows upwards: a y of 280 gives 3 - 3 = 0 and a y of -280 gives
    // 3 + 4 = 7.
    positionX = 3 - int(std::floor(self->localPosition.y / SPACING));
    self->name = "Level Spot " + std::to_string(positionX) + "-" + std::to_string(positionY);
    UpdateLook();
}

void LevelSpot::Update() { UpdateLook(); }

void LevelSpot::UpdateAllLooks() {
    for (LevelSpot* spot : list) spot->UpdateLook();
}

void LevelSpot::ChangeLook() {
    int32_t* code = Code();
    LevelEditor* editor = LevelEditor::instance;
    if (!code || !editor) return;
    SpotType paint = editor->paint;
    // The selected tool's own identifier comes first; the editor's shared one is used while no
    // tool is selected.
    int identifier = editor->levelTool ? editor->levelTool->id : LevelEditor::id;
    if (paint == SpotType::RedBall || paint == SpotType::BlueBall)
        UpdateBallIDMarker(identifier);
    else
        HideBallIDMarker();
    *code = Paint(*code, paint, identifier);
    UpdateLook();
}

void LevelSpot::UpdateLook() {
    int32_t* code = Code();
    if (!code) return;
    int kind = GetNthDigit(*code, 3), ball = GetNthDigit(*code, 2);
    if (gridSprite) {
        // A digit without a picture leaves the previous one in place, because the picture
        // functions return null for it.
        if (const char* floor = FloorPicture(kind)) gridSprite->sprite = floor;
        GameObject* floorObject = gridSprite->gameObject();
        GameObject* arrow = floorObject->Children().empty() ? nullptr : floorObject->Children().front();
        if (arrow && kind >= 1 && kind <= 5) {
            bool directional = kind == 4 || kind == 5;
            arrow->SetActive(directional);
            if (directional) {
                if (auto* picture = arrow->GetComponent<SpriteRenderer>())
                    picture->color = kind == 4 ? DIRECTIONAL_ARROW : TURNABLE_ARROW;
                // Only four directions exist, so a units digit above 3 wraps round: 6 becomes 2.
                DirectionalGrid::SetDirection(arrow, Direction(GetNthDigit(*code, 1) % 4));
            }
        }
    }
    if (tile && kind >= 1 && kind <= 5) tile->SetEnabled(kind != 1);
    if (ballSprite) {
        if (const char* picture = BallPicture(ball)) {
            ballSprite->sprite = picture;
            // No ball shows nothing: the floor's own picture says what the cell is.
            ballSprite->SetEnabled(ball != 1);
        }
    }
    // A red or blue ball always shows its pair symbol, whether it was painted now or came with
    // a loaded level, and loses it when it stops being one: twins are told apart by it.
    if (ball == 4 || ball == 5)
        UpdateBallIDMarker(GetNthDigit(*code, 1));
    else if (ball >= 1 && ball <= 5)
        HideBallIDMarker();
}

void LevelSpot::UpdateBallIDMarker(int id) {
    if (!ballIDMarker) return;
    const char* symbol = SymbolPicture(id);
    // Symbols exist for 0 to 3. With any other identifier the marker gets the empty picture and is
    // hidden.
    if (auto* picture = ballIDMarker->GetComponent<SpriteRenderer>()) picture->sprite = symbol ? symbol : EMPTY;
    ballIDMarker->SetActive(symbol != nullptr);
}

void LevelSpot::HideBallIDMarker() {
    if (!ballIDMarker) return;
    if (auto* picture = ballIDMarker->GetComponent<SpriteRenderer>()) picture->sprite = EMPTY;
    ballIDMarker->SetActive(false);
}

}  // namespace pb
