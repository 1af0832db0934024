// One cell of the preview table: its block, floor picture, direction arrow and ball, drawn from
// the cell code of the previewed level, dropping in from below whenever the preview redraws.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "level/Direction.h"
#include "level/LevelInfo.h"

namespace pb {

class GameEvent;
class SpriteRenderer;
struct SharedLevelIndex;
struct SharedLevelList;

class LevelSpot3D : public Component<LevelSpot3D> {
public:
    static constexpr float DROP_FROM = -900;

    // --- set with the screen ---
    int positionX = 0;  // row
    int positionY = 0;  // column
    SharedLevelList* levels = nullptr;
    SharedLevelIndex* levelNumber = nullptr;
    GameEvent* updateLevelPreview = nullptr;
    SpriteRenderer* ballRenderer = nullptr;
    std::string white = "Ball-White", black = "Ball-Black", red = "Ball-Red", blue = "Ball-Blue";
    SpriteRenderer* hole = nullptr;
    SpriteRenderer* holeBackground = nullptr;  // the arrow of directional cells
    GameObject* block = nullptr;

    LevelInfo level;
    Vec3 initialPosition;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateSpot();
    void UpdateLook();
    void Animate();
    static int GetNthDigit(int number, int n) { return LevelInfo::GetNthDigit(number, n); }
    static void SetDirection(GameObject* arrow, Direction direction);

private:
    void Show(GameObject* o, bool on);
    void Listen();
    bool started_ = false;
};

}  // namespace pb
