// The names of the pictures in the sprite collection (assets/sprites/NAME.svg, rasterised into
// the atlases at build time). Sizes are the pictures' own, in design units; a board cell is
// 80 x 80. Pictures that point somewhere point right at rotation 0.
#pragma once

#include "platform/Types.h"

namespace pb::sprites {

// --- board cells (80 x 80). Corner letters run top-left, top-right, bottom-right, bottom-left:
// R rounded, S square. The board picks the picture and its turn from the empty links.
inline constexpr Vec2 CELL_SIZE{80, 80};
inline constexpr const char* GRID_RSSR = "Grid-RSSR";
inline constexpr const char* GRID_SSSR = "Grid-SSSR";
inline constexpr const char* GRID_RSSS = "Grid-RSSS";
inline constexpr const char* GRID_SSSS = "Grid-SSSS";
// Concave corner pieces (16 x 16): they fill the inside corner where the floor turns round an
// empty cell. Place each at the cell's centre plus its offset below, unrotated.
inline constexpr const char* GRID_CORNER_TOP_LEFT = "Grid-Corner-TopLeft";
inline constexpr const char* GRID_CORNER_TOP_RIGHT = "Grid-Corner-TopRight";
inline constexpr const char* GRID_CORNER_BOTTOM_LEFT = "Grid-Corner-BottomLeft";
inline constexpr const char* GRID_CORNER_BOTTOM_RIGHT = "Grid-Corner-BottomRight";
inline constexpr Vec2 CORNER_SIZE{16, 16};
inline constexpr Vec2 CORNER_OFFSET_TOP_LEFT{-32, 48};
inline constexpr Vec2 CORNER_OFFSET_TOP_RIGHT{32, 48};
inline constexpr Vec2 CORNER_OFFSET_BOTTOM_LEFT{-32, -48};
inline constexpr Vec2 CORNER_OFFSET_BOTTOM_RIGHT{32, -48};

// --- what sits in a cell (80 x 80, drawn over the cell picture)
inline constexpr const char* HOLE_EMPTY = "Hole-Empty";
inline constexpr const char* GOAL_FULL = "Goal-Full";  // a goal; it glows
inline constexpr const char* DASH_HOLE_EMPTY = "Dash-Hole-Empty";  // directional cell
inline constexpr const char* DASH_HOLE_EMPTY_ROTATEABLE = "Dash-Hole-Empty-Rotateable";
inline constexpr const char* ARROW = "Arrow";  // white; tint green for the turnable cell
inline constexpr const char* RING = "Ring";    // the turnable cell's ring, notch pointing right
inline constexpr const char* OVAL = "oval";    // the editor's empty space and hidden marker
inline constexpr const char* OVAL_TOOL = "oval-tool";
inline constexpr const char* NO_BALL = "No-Ball";

// --- balls (72 x 72) and their pair symbols (36 x 36, white, drawn over the ball)
inline constexpr const char* BALL_WHITE = "Ball-White";
inline constexpr const char* BALL_BLACK = "Ball-Black";
inline constexpr const char* BALL_RED = "Ball-Red";
inline constexpr const char* BALL_BLUE = "Ball-Blue";
inline constexpr const char* BALL_SHAPE_CIRCLE = "Ball-Shape-Circle";
inline constexpr const char* BALL_SHAPE_SQUARE = "Ball-Shape-Square";
inline constexpr const char* BALL_SHAPE_STAR = "Ball-Shape-Star";
inline constexpr const char* BALL_SHAPE_TRIANGLE = "Ball-Shape-Triangle";

// --- rewards and boosters
inline constexpr const char* GOLD_BALL = "Gold-Ball";  // 72 x 72
inline constexpr const char* GEM = "Gem";             // 72 x 72, cyan
inline constexpr const char* STAR = "Star";           // 64 x 64, gold
inline constexpr const char* BOMB = "Bomb";           // 80 x 80, the destroyer
inline constexpr const char* HEART = "Heart";         // 64 x 64, a life
inline constexpr const char* MEDAL = "Medal";         // 72 x 72, an achievement
inline constexpr const char* BADGE = "Badge";         // 40 x 40, a count badge
inline constexpr const char* TICKET = "Ticket";       // 64 x 44, a spin of the prize wheel

// --- the prize wheel (480 x 480): the turning disc of eight segments of 45 degrees, their edges
// at multiples of 45 degrees from the right-hand side, drawn without their prizes, dark from 0 to
// 45 degrees and light and dark in turn from there; the still base round it with its rim and
// lights; the pointer (72 x 96) at the top, pointing down; the disc the prize is shown on
// (220 x 220, gold).
inline constexpr const char* WHEEL = "Wheel";
inline constexpr const char* WHEEL_BASE = "Wheel-Base";
inline constexpr const char* WHEEL_POINTER = "Wheel-Pointer";
inline constexpr const char* PRIZE_DISC = "Prize-Disc";

// --- particles (white or soft; tint them with the emitter's colours)
inline constexpr const char* SPARK = "Spark";                // 32 x 32 glow dot
inline constexpr const char* STAR_PARTICLE = "Star-Particle";  // 24 x 24 twinkle
inline constexpr const char* FLASH = "Flash";                // 128 x 128 radial glow
inline constexpr const char* SMOKE = "Smoke";                // 64 x 64 puff

// --- level strip tile (96 x 112) and its two marks (28 x 28, white: tint with the mark colours)
inline constexpr const char* LEVEL_TILE = "Level-Tile";
inline constexpr const char* LEVEL_TILE_MARK_NORMAL = "Level-Tile-Mark-Normal";
inline constexpr const char* LEVEL_TILE_MARK_CHALLENGE = "Level-Tile-Mark-Challenge";
// The level map's box of a locked level (96 x 112): a dark tile with a padlock.
inline constexpr const char* LEVEL_TILE_LOCKED = "Level-Tile-Locked";

// --- interface. Buttons (220 x 76) and panels (400 x 400) are nine-sliced: draw them at any
// size and the rounded corners keep their shape.
inline constexpr const char* BUTTON = "Button";  // light; tint it
inline constexpr const char* BUTTON_GREEN = "Button-Green";
inline constexpr const char* BUTTON_BLUE = "Button-Blue";
inline constexpr const char* BUTTON_ORANGE = "Button-Orange";
inline constexpr const char* BUTTON_ROUND = "Button-Round";  // 88 x 88
inline constexpr const char* PANEL = "Panel";
inline constexpr const char* PANEL_DARK = "Panel-Dark";  // translucent, for bars and overlays
inline constexpr const char* WELL = "Well";  // 200 x 200, a flat light inset on a panel (lists, cards)
inline constexpr const char* ROW = "Row";    // 120 x 60, a flat white rounded bar: tint it for a list row
inline constexpr const char* SHADE = "Shade";  // flat translucent navy: dims the screen behind a popup
inline constexpr const char* BACKGROUND = "Background";  // 640 x 960, deep blue
inline constexpr const char* TOGGLE = "Toggle";  // 200 x 80 switch track, nine-sliced
inline constexpr const char* TOGGLE_KNOB = "Toggle-Knob";  // 72 x 72
inline constexpr const char* STRIP_BACK = "Strip-Back";  // 640 x 140 band behind the level strip
// The keyboard's ring (96 x 96, nine-sliced, white on a dark rim: tint it) round the focused
// button and over the board's cursor cell.
inline constexpr const char* FOCUS_RING = "Focus-Ring";
// Round buttons (90 x 90) with their picture drawn in.
inline constexpr const char* BUTTON_UNDO = "Button-Undo";
inline constexpr const char* BUTTON_BOMB = "Button-Bomb";
inline constexpr const char* MUSIC_ON = "Music-On";
inline constexpr const char* MUSIC_OFF = "Music-Off";
inline constexpr const char* SOUND_ON = "Sound-On";
inline constexpr const char* SOUND_OFF = "Sound-Off";
// Small icons (48 x 48) beside counters.
inline constexpr const char* ICON_GEM = "Icon-Gem";
inline constexpr const char* ICON_GOLD_BALL = "Icon-Gold-Ball";
inline constexpr const char* ICON_CLOCK = "Icon-Clock";
inline constexpr const char* ICON_MOVES = "Icon-Moves";  // the more-moves booster
// The level map's button picture (64 x 64, white; drawn over a round button).
inline constexpr const char* ICON_MAP = "Icon-Map";

// --- icons of button titles (64 x 64, white), keyed by the code point the title begins with.
// The text renderer draws "Icon-XXXX" for code point U+XXXX wherever it appears.
inline constexpr const char* ICON_MENU = "Icon-F35C";     // U+F35C
inline constexpr const char* ICON_RETRY = "Icon-F99A";    // U+F99A
inline constexpr const char* ICON_NEXT = "Icon-F4AD";     // U+F4AD
inline constexpr const char* ICON_PUBLISH = "Icon-F167";  // U+F167
inline constexpr const char* ICON_RETURN = "Icon-F141";   // U+F141
inline constexpr const char* ICON_PLAYS = "Icon-F04B";    // U+F04B, a community level's play count
inline constexpr const char* ICON_RECENT = "Icon-F017";   // U+F017, the community tabs'
inline constexpr const char* ICON_POPULAR = "Icon-F06D";  // U+F06D
inline constexpr const char* ICON_OWN = "Icon-F007";      // U+F007
inline constexpr const char* ICON_ACCOUNT = "Icon-F004";       // U+F004
inline constexpr const char* ICON_CLOSE = "Icon-F156";         // U+F156
inline constexpr const char* ICON_ABOUT = "Icon-F2FC";         // U+F2FC
inline constexpr const char* ICON_SIGN_OUT = "Icon-F343";      // U+F343
inline constexpr const char* ICON_SETTINGS = "Icon-F493";      // U+F493
inline constexpr const char* ICON_SHARE = "Icon-F497";         // U+F497
inline constexpr const char* ICON_RATE = "Icon-F4CE";          // U+F4CE
inline constexpr const char* ICON_LEADERBOARD = "Icon-F538";   // U+F538
inline constexpr const char* ICON_ACHIEVEMENTS = "Icon-F987";  // U+F987
// --- the editor's own icons (64 x 64, white), drawn beside or inside its buttons
inline constexpr const char* ICON_PASTE = "Icon-Paste";
inline constexpr const char* ICON_SAVE = "Icon-Save";
inline constexpr const char* ICON_PLAY = "Icon-Play";
inline constexpr const char* ICON_EDIT = "Icon-Edit";
inline constexpr const char* ICON_LEVELS = "Icon-Levels";
inline constexpr const char* ICON_TOOLS = "Icon-Tools";
inline constexpr const char* BUTTON_DELETE = "Button-Delete";  // 40 x 40, red with a cross

inline constexpr const char* ALL[] = {
    GRID_RSSR, GRID_SSSR, GRID_RSSS, GRID_SSSS, GRID_CORNER_TOP_LEFT, GRID_CORNER_TOP_RIGHT, GRID_CORNER_BOTTOM_LEFT,
    GRID_CORNER_BOTTOM_RIGHT, HOLE_EMPTY, GOAL_FULL, DASH_HOLE_EMPTY, DASH_HOLE_EMPTY_ROTATEABLE, ARROW, RING, OVAL,
    OVAL_TOOL, NO_BALL, BALL_WHITE, BALL_BLACK, BALL_RED, BALL_BLUE, BALL_SHAPE_CIRCLE, BALL_SHAPE_SQUARE,
    BALL_SHAPE_STAR, BALL_SHAPE_TRIANGLE, GOLD_BALL, GEM, STAR, BOMB, HEART, BADGE, TICKET, WHEEL, WHEEL_BASE,
    WHEEL_POINTER, PRIZE_DISC, SPARK, STAR_PARTICLE, FLASH, SMOKE, LEVEL_TILE, LEVEL_TILE_MARK_NORMAL,
    LEVEL_TILE_MARK_CHALLENGE, LEVEL_TILE_LOCKED, BUTTON, BUTTON_GREEN, BUTTON_BLUE, BUTTON_ORANGE, BUTTON_ROUND, PANEL,
    PANEL_DARK, SHADE, BACKGROUND, TOGGLE, TOGGLE_KNOB, STRIP_BACK, FOCUS_RING, BUTTON_UNDO, BUTTON_BOMB, MUSIC_ON, MUSIC_OFF,
    ICON_GEM, ICON_GOLD_BALL, ICON_CLOCK, ICON_MOVES, ICON_MAP, ICON_MENU, ICON_RETRY, ICON_NEXT, ICON_PUBLISH,
    ICON_RETURN, ICON_PLAYS, ICON_RECENT, ICON_POPULAR, ICON_OWN,
    SOUND_ON, SOUND_OFF, MEDAL, ICON_ACCOUNT, ICON_CLOSE, ICON_ABOUT, ICON_SIGN_OUT, ICON_SETTINGS, ICON_SHARE,
    ICON_RATE, ICON_LEADERBOARD, ICON_ACHIEVEMENTS, WELL, ROW, ICON_PASTE, ICON_SAVE, ICON_PLAY, ICON_EDIT,
    ICON_LEVELS, ICON_TOOLS, BUTTON_DELETE,
};

}  // namespace pb::sprites
