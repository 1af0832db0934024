#include "board/Grid.h"

#include "board/BallScript.h"
#include "board/LevelBuilder.h"

namespace pb {

Grid* Grid::GetGrid(Direction direction) const {
    switch (direction) {
        case Direction::Right: return right.get();
        case Direction::Up: return up.get();
        case Direction::Left: return left.get();
        case Direction::Down: return down.get();
        default: return nullptr;
    }
}

BallScript* Grid::HasBall(Direction direction) const {
    Grid* next = GetGrid(direction);
    return next ? next->ball.get() : nullptr;
}

// "S" is a square corner and "R" a rounded one, read from the picture's top-left clockwise; a
// side with no neighbour gets its corners rounded. The first matching row wins.
CellBackground Grid::BackgroundFor(bool hasUp, bool hasRight, bool hasDown, bool hasLeft) {
    if (!hasUp && !hasDown && !hasLeft) return {"Grid-RSSR", 0};
    if (!hasRight && !hasDown && !hasLeft) return {"Grid-RSSR", 90};
    if (!hasUp && !hasRight && !hasDown) return {"Grid-RSSR", 180};
    if (!hasUp && !hasRight && !hasLeft) return {"Grid-RSSR", 270};
    if (!hasDown && !hasLeft) return {"Grid-SSSR", 0};
    if (!hasUp && !hasRight) return {"Grid-SSSR", 180};
    if (!hasUp && !hasLeft) return {"Grid-RSSS", 0};
    if (!hasDown && !hasRight) return {"Grid-RSSS", 180};
    return {"Grid-SSSS", 0};
}

void Grid::Start() { ShowBackgroundAndCorners(); }

void Grid::ShowBackgroundAndCorners() {
    CellBackground background = BackgroundFor(bool(up), bool(right), bool(down), bool(left));
    if (blackCell) {
        blackCell->sprite = background.sprite;
        blackCell->gameObject()->localEulerAngles.z = background.rotation;
    }
    // Corner pieces fill the notch where the board turns a corner inwards.
    auto show = [](const Ref<GameObject>& piece, bool visible) {
        if (piece) piece->SetActive(visible);
    };
    show(blackCellCurveBR, !down && right && right->down);
    show(blackCellCurveBL, !down && left && left->down);
    show(blackCellCurveTR, !up && right && right->up);
    show(blackCellCurveTL, !up && left && left->up);
}

// Goals flash when a white ball comes to them, not when a twin arrives and not when one white
// ball replaces another within a frame.
void Grid::Update() {
    if (gameObject()->tag != "Goal") return;
    BallScript* now = ball.get();
    if (now && now->gameObject()->tag == "WhiteBall") {
        BallScript* before = previousBall.get();
        if (!before || before->gameObject()->tag == "BlackBall") {
            if (board) board->Raise(board->goalFlash, gameObject()->Position() - Vec3(0, 0, 20));
        }
    }
    previousBall = now;
}

void Grid::OnCloned(const CloneMap& map) {
    blackCell = map.MapBehaviour(blackCell.get());
    blackCellCurveTL = map.Map(blackCellCurveTL.get());
    blackCellCurveTR = map.Map(blackCellCurveTR.get());
    blackCellCurveBR = map.Map(blackCellCurveBR.get());
    blackCellCurveBL = map.Map(blackCellCurveBL.get());
}

}  // namespace pb
