// Where the showcase screen puts things, in world (design) units with the camera fitted to the
// design, shared with the window test that checks the screenshot's pixels.
#pragma once

#include "platform/Types.h"

namespace pb::showcase {

// The sample board: 5 rows of 8 cells. Each cell is three letters: kind (. gap, h hole, g goal,
// d directional, r turnable), ball (- none, W white, B black, R red, U blue), identifier 0-3
// (the symbol of a red or blue ball, the direction of a directional cell: right up left down).
inline constexpr int ROWS = 5, COLUMNS = 8;
inline constexpr const char* BOARD[ROWS][COLUMNS] = {
    {"hW0", "hB0", "hR0", "hR1", "hR2", "hR3", ".-0", "g-0"},
    {"h-0", "hU0", "hU1", "hU2", "hU3", "h-0", "gW0", "g-0"},
    {".-0", "d-0", "d-1", "d-2", "d-3", "h-0", "h-0", ".-0"},
    {".-0", "r-0", "rW1", "r-2", "r-3", ".-0", "h-0", "h-0"},
    {"h-0", "h-0", ".-0", "gB0", "h-0", "h-0", "h-0", "h-0"},
};
inline constexpr Vec2 BOARD_CENTRE{0, 130};
inline constexpr float BOARD_SCALE = 0.875f;  // 80-unit cells shown 70 units apart

// Local position of a cell on the board (80 units apart, row 0 at the top).
constexpr Vec2 CellLocal(int row, int column) { return {(column - 3.5f) * 80, (2 - row) * 80.f}; }
constexpr Vec2 CellWorld(int row, int column) {
    return {BOARD_CENTRE.x + CellLocal(row, column).x * BOARD_SCALE, BOARD_CENTRE.y + CellLocal(row, column).y * BOARD_SCALE};
}

inline constexpr Vec2 TITLE{0, 405};
inline constexpr Vec2 PANEL_CENTRE{0, -262};
inline constexpr Vec2 PANEL_SIZE{600, 392};
inline constexpr float ITEMS_Y = -182;
inline constexpr float TILES_Y = -268;
inline constexpr float BUTTONS_Y = -352;
inline constexpr float LOWER_BUTTONS_Y = -424;
inline constexpr Vec2 BUTTON_SIZE{180, 62};

}  // namespace pb::showcase

// "Showcase Dialog": a level-clear popup over a dimmed screen, for the text and the effects.
namespace pb::showcase::dialog {

inline constexpr Vec2 PANEL_CENTRE{0, 10};
inline constexpr Vec2 PANEL_SIZE{540, 640};
inline constexpr float TITLE_Y = 262;
inline constexpr float SUBTITLE_Y = 214;
inline constexpr float GOLD_BALLS_Y = 120;
inline constexpr float SCORE_Y = 30;
// The wrapped, left-aligned message (three lines at this width) and the right-aligned hint.
inline constexpr Vec2 MESSAGE_CENTRE{0, -70};
inline constexpr Vec2 MESSAGE_BOX{440, 90};
inline constexpr float MESSAGE_SIZE = 26;
inline constexpr float HINT_Y = -150;
inline constexpr float BUTTONS_Y = -236;
inline constexpr Vec2 EXPLOSION{0, -400};
inline constexpr float TOP_BAR_Y = 410;  // the round buttons, counters and switch

}  // namespace pb::showcase::dialog
