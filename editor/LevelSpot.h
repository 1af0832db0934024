// One painted cell of the editing board, 64 in all. A cell paints itself with the editor's
// tool, writing straight into the grid of the level being edited (the game controller's
// record), and shows what its code says: the floor by cell kind, the arrow of a directional
// cell, the ball by ball kind and the pair symbol of a red or blue ball.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "level/SpotType.h"

namespace pb {

class LevelInfo;
class SpriteRenderer;

class LevelSpot : public Component<LevelSpot> {
public:
    static constexpr const char* TAG = "Spot";
    static constexpr float SPACING = 80;  // between neighbouring cells, as on the played board
    // The picture of an empty space, and of a hidden symbol marker.
    static constexpr const char* EMPTY = "oval";

    // Every enabled cell; the editor starts each screen with a new, empty list.
    static std::vector<LevelSpot*> list;

    int positionX = 0;  // row 0 to 7
    int positionY = 0;  // column 0 to 7
    SpriteRenderer* ballSprite = nullptr;  // the child "Level Ball"
    SpriteRenderer* gridSprite = nullptr;  // the other child; its first child is the arrow
    GameObject* ballIDMarker = nullptr;
    // --- set with the screen ---
    const GameObject* ballIDMarkerResource = nullptr;  // "Ball ID Marker", copied for each cell
    SpriteRenderer* tile = nullptr;  // the light cell under a floor of any kind but empty space

    // The code of a cell after painting it with `paint` and `identifier`: each step rewrites
    // one digit and leaves the others, so painting the same tool again changes nothing.
    static int Paint(int code, SpotType paint, int identifier);
    // Digit n of a cell code (1 units, 2 tens, 3 hundreds).
    static int GetNthDigit(int number, int n);
    // The pictures for a cell kind (hundreds digit), a ball kind (tens digit) and a pair
    // symbol; nothing for a digit that has none.
    static const char* FloorPicture(int kind);
    static const char* BallPicture(int ball);
    static const char* SymbolPicture(int identifier);

    // Paints this cell with the editor's selected tool.
    void ChangeLook();
    // Shows the cell's code; every frame, and after a level is loaded.
    void UpdateLook();
    static void UpdateAllLooks();
    void UpdateBallIDMarker(int id);
    void HideBallIDMarker();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t* Code() const;  // the edited record's code of this cell; null without a record
};

}  // namespace pb
