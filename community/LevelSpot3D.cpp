/*
 * Draws a single board cell from its decimal code and replays its drop. Start records the rest
 * position, hides the parts and registers for the preview event; when that fires, UpdateSpot
 * refreshes the pictures and then restarts the movement. Digit 2 of the code selects the ball,
 * digit 3 the floor, and digit 1 the arrow's direction on directional floors.
 */
#include "community/LevelSpot3D.h"

#include "engine/Graphics.h"
#include "engine/Tween.h"
#include "layout/GameEvent.h"
#include "level/SharedLevelList.h"
#include "platform/Platform.h"
#include "platform/Random.h"

namespace pb {

void LevelSpot3D::Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// The layout sets the cell's parts after creating it, so the cell takes them when it starts.
void LevelSpot3D::Start() {
    // Taken once, before any drop moves the cell; Animate and LevelPreviewTable::FrameLevel both
    // rely on it.
    initialPosition = gameObject()->localPosition;
    Show(ballRenderer ? ballRenderer->gameObject() : nullptr, false);
    Show(block, false);
    Show(hole ? hole->gameObject() : nullptr, false);
    started_ = true;
    Listen();
}

void LevelSpot3D::Listen() {
    if (updateLevelPreview) updateLevelPreview->RegisterListener({this, "UpdateSpot", [this] { UpdateSpot(); }});
}

void LevelSpot3D::OnEnable() {
    // An enable before Start does nothing, as Start registers once the parts are set; later
    // enables restore what OnDisable removed.
    if (started_) Listen();
}

void LevelSpot3D::OnDisable() {
    // The owner and name must be the same pair that Listen registers; the callback is left empty
    // here.
    if (updateLevelPreview) updateLevelPreview->UnregisterListener({this, "UpdateSpot", {}});
}

void LevelSpot3D::UpdateSpot() {
    UpdateLook();
    Animate();
}

void LevelSpot3D::SetDirection(GameObject* arrow, Direction direction) {
    if (!arrow) return;
    float turn = 0;
    switch (direction) {
        case Direction::Up: turn = 90; break;
        case Direction::Left: turn = 180; break;
        case Direction::Down: turn = 270; break;
        default: turn = 0; break;
    }
    arrow->localEulerAngles.z = turn;
}

void LevelSpot3D::UpdateLook() {
    if (!levels || !levels->levels) return;
    int index = levelNumber ? levelNumber->Value : 0;
    if (index < 0 || index >= int(levels->levels->size())) return;
    level = (*levels->levels)[index];
    if (positionX < 0 || positionX >= LEVEL_ROWS || positionY < 0 || positionY >= LEVEL_COLUMNS) return;
    int code = level.data[positionX][positionY];

    GameObject* ball = ballRenderer ? ballRenderer->gameObject() : nullptr;
    GameObject* floor = hole ? hole->gameObject() : nullptr;
    GameObject* arrow = holeBackground ? holeBackground->gameObject() : nullptr;
    // The parts are shown first because the previous level may have hidden them, and the cases
    // below only hide the ball, block and floor. The arrow is set by each floor case instead.
    Show(ball, true);
    Show(block, true);
    Show(floor, true);

    switch (GetNthDigit(code, 2)) {
        case 2: ballRenderer->sprite = white; break;
        case 3: ballRenderer->sprite = black; break;
        case 4: ballRenderer->sprite = red; break;
        case 5: ballRenderer->sprite = blue; break;
        default: Show(ball, false); break;
    }

    switch (GetNthDigit(code, 3)) {
        case 1:
            if (hole) hole->sprite = "oval";
            Show(arrow, false);
            Show(block, false);
            Show(floor, false);
            break;
        case 2:
            if (hole) hole->sprite = "Hole-Empty";
            Show(arrow, false);
            break;
        case 3:
            if (hole) hole->sprite = "Goal-Full";
            Show(arrow, false);
            break;
        case 4:
        case 5: {
            bool turnable = GetNthDigit(code, 3) == 5;
            if (hole) hole->sprite = turnable ? "Dash-Hole-Empty-Rotateable" : "Dash-Hole-Empty";
            Show(arrow, true);
            if (holeBackground) holeBackground->color = turnable ? Color::Hex(0x7dffa0) : Color::White();
            // The remainder keeps the cast within four directions: a digit of 6 becomes 2, and 4
            // becomes 0.
            SetDirection(arrow, static_cast<Direction>(GetNthDigit(code, 1) % 4));
            break;
        }
        default: break;
    }
}

void LevelSpot3D::Animate() {
    GameObject* cell = gameObject();
    // A drop still running from the last redraw is ended first, or it would pull the cell against
    // the new one. Resetting from the rest position then discards wherever it had got to.
    Tweens::Kill(cell);
    cell->localPosition = initialPosition;
    cell->localPosition.y = DROP_FROM;
    float duration = 0.5f;
    // Each cell draws its own duration, so the cells do not all land at once; without a random
    // source it is 0.5 seconds.
    if (auto* random = Platform().random) duration = random->Range(0.4f, 0.6f);
    Tweens::MoveLocal(cell, initialPosition, duration);
}

}  // namespace pb
