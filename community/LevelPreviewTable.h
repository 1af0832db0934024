// The selected level as a small 3D-looking table on the start screen: decides when its 64
// cells redraw. A burst of strip changes redraws once, a moment after the first change, with
// the level the strip settled on last. The table is zoomed and moved so that the level's own
// cells fill it, as the play screen centres a board.
#pragma once

#include "engine/Behaviour.h"
#include "level/LevelInfo.h"

namespace pb {

class GameEvent;
class SnappingStrip;
struct SharedLevelIndex;
struct SharedLevelList;

class LevelPreviewTable : public Component<LevelPreviewTable> {
public:
    static constexpr float SHOWN_SCALE = 0.9f;

    // --- set with the screen ---
    SharedLevelList* levelsList = nullptr;
    SharedLevelIndex* levelNumber = nullptr;
    GameEvent* updateLevelPreview = nullptr;
    float sliderWaitTime = 0.25f;
    // The cells' parent under the table: zoomed (up to largestZoom) and moved so that the
    // previewed level's own cells fill the table's area.
    GameObject* cells = nullptr;
    float largestZoom = 1.8f;

    LevelInfo level;
    float sliderWaitTimeCountdown = 0;
    bool shouldUpdate = false;

    void Start() override;
    void Update() override;

    void ShowLevelsTable();
    void ForceUpdatePreview();
    void UpdateLevelFromSlider(SnappingStrip* slider);
    void NextLevel();
    void PreviousLevel();
    void RotateAndZoom();

private:
    bool HasLevels() const;
    void Select(int index);
    void FrameLevel();
};

}  // namespace pb
