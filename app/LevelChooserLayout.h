// What "Levels" and "Community Levels" share: one start screen over two lists. The preview
// table, the selected level's number, title and result, the strip of level tiles with their
// marks, the normal / challenge switch and the play button; each screen adds its own header and
// says what its tiles show. On the keyboard the arrows step the level and Enter plays it.
#pragma once

#include <functional>

#include "platform/Types.h"

namespace pb {

class Button;
class GameObject;
class LevelPreviewTable;
class MiniMapLevelSetter;
class PopulateHorizontalScrollMinimap;
class SnappingStrip;
class StartScreenScript;

namespace layout {

// The tiles of a strip: how many (enough for the longest list), their size and spacing, and
// what each shows over its picture besides the two marks.
struct StripTiles {
    int count = 0;
    Vec2 size;
    float spacing = 0;
    std::function<void(GameObject* tile, int index)> fill;
};

struct LevelStrip {
    SnappingStrip* strip = nullptr;
    PopulateHorizontalScrollMinimap* populate = nullptr;
    MiniMapLevelSetter* setter = nullptr;
};

// What sits at the bottom of a chooser screen, held at the window's bottom edge: on a tall
// phone the strip, the mode switch and play stay under the thumb instead of leaving a band of
// empty screen below them. Coordinates inside are from the group's centre, 240 units above
// the bottom edge (on the 640 x 960 design, 240 below the screen's centre).
GameObject* AddBottomGroup(GameObject* canvas);

// The band with the strip; the snapped tile is the selection the preview follows.
LevelStrip AddStrip(GameObject* bottom, LevelPreviewTable* preview, const StripTiles& tiles);
// "LEVEL n", the title and the ball and gem of the selected level, with the arrows that step the
// preview; the returned object holds the labels (a screen may add more under them).
GameObject* AddSelection(GameObject* canvas, LevelPreviewTable* preview, MiniMapLevelSetter* setter);
void AddModeToggle(GameObject* bottom);
Button* AddPlayButton(GameObject* bottom, StartScreenScript* script);
// Beside play, left and right, in the bottom group.
inline constexpr Vec2 BESIDE_PLAY_LEFT{-232, -160}, BESIDE_PLAY_RIGHT{232, -160};

}  // namespace layout
}  // namespace pb
