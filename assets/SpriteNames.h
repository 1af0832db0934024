// The names of the pictures in the sprite collection (assets/sprites/NAME.svg, rasterised into
// the atlases at build time). Sizes are the pictures' own, in design units; a board cell is
// 80 x 80. Pictures that point somewhere point right at rotation 0.
#pragma once

#include "platform/Types.h"

namespace pb::sprites {

// --- board cells (80 x 80). Corner letters run top-left, top-right, bottom-right, bottom-left:
// R rounded, S square. The board picks the picture and its turn from the empty links.
inline constexpr Vec2 kCellSize{80, 80};
inline constexpr const char* GridRSSR = "Grid-RSSR";
inline constexpr const char* GridSSSR = "Grid-SSSR";
inline constexpr const char* GridRSSS = "Grid-RSSS";
inline constexpr const char* GridSSSS = "Grid-SSSS";
// Concave corner pieces (16 x 16): they fill the inside corner where the floor turns round an
// empty cell. Place each at the cell's centre plus its offset below, unrotated.
inline constexpr const char* GridCornerTopLeft = "Grid-Corner-TopLeft";
inline constexpr const char* GridCornerTopRight = "Grid-Corner-TopRight";
inline constexpr const char* GridCornerBottomLeft = "Grid-Corner-BottomLeft";
inline constexpr const char* GridCornerBottomRight = "Grid-Corner-BottomRight";
inline constexpr Vec2 kCornerSize{16, 16};
inline constexpr Vec2 kCornerOffsetTopLeft{-32, 48};
inline constexpr Vec2 kCornerOffsetTopRight{32, 48};
inline constexpr Vec2 kCornerOffsetBottomLeft{-32, -48};
inline constexpr Vec2 kCornerOffsetBottomRight{32, -48};

// --- what sits in a cell (80 x 80, drawn over the cell picture)
inline constexpr const char* HoleEmpty = "Hole-Empty";
inline constexpr const char* GoalFull = "Goal-Full";  // a goal; it glows
inline constexpr const char* DashHoleEmpty = "Dash-Hole-Empty";  // directional cell
inline constexpr const char* DashHoleEmptyRotateable = "Dash-Hole-Empty-Rotateable";
inline constexpr const char* Arrow = "Arrow";  // white; tint green for the turnable cell
inline constexpr const char* Ring = "Ring";    // the turnable cell's ring, notch pointing right
inline constexpr const char* Oval = "oval";    // the editor's empty space and hidden marker
inline constexpr const char* OvalTool = "oval-tool";
inline constexpr const char* NoBall = "No-Ball";

// --- balls (72 x 72) and their pair symbols (36 x 36, white, drawn over the ball)
inline constexpr const char* BallWhite = "Ball-White";
inline constexpr const char* BallBlack = "Ball-Black";
inline constexpr const char* BallRed = "Ball-Red";
inline constexpr const char* BallBlue = "Ball-Blue";
inline constexpr const char* BallShapeCircle = "Ball-Shape-Circle";
inline constexpr const char* BallShapeSquare = "Ball-Shape-Square";
inline constexpr const char* BallShapeStar = "Ball-Shape-Star";
inline constexpr const char* BallShapeTriangle = "Ball-Shape-Triangle";

// --- rewards and boosters
inline constexpr const char* GoldBall = "Gold-Ball";  // 72 x 72
inline constexpr const char* Gem = "Gem";             // 72 x 72, cyan
inline constexpr const char* Star = "Star";           // 64 x 64, gold
inline constexpr const char* Bomb = "Bomb";           // 80 x 80, the destroyer
inline constexpr const char* Heart = "Heart";         // 64 x 64, a life
inline constexpr const char* Badge = "Badge";         // 40 x 40, a count badge

// --- particles (white or soft; tint them with the emitter's colours)
inline constexpr const char* Spark = "Spark";                // 32 x 32 glow dot
inline constexpr const char* StarParticle = "Star-Particle";  // 24 x 24 twinkle
inline constexpr const char* Flash = "Flash";                // 128 x 128 radial glow
inline constexpr const char* Smoke = "Smoke";                // 64 x 64 puff

// --- level strip tile (96 x 112) and its two marks (28 x 28, white: tint with the mark colours)
inline constexpr const char* LevelTile = "Level-Tile";
inline constexpr const char* LevelTileMarkNormal = "Level-Tile-Mark-Normal";
inline constexpr const char* LevelTileMarkChallenge = "Level-Tile-Mark-Challenge";

// --- interface. Buttons (220 x 76) and panels (400 x 400) are nine-sliced: draw them at any
// size and the rounded corners keep their shape.
inline constexpr const char* Button = "Button";  // light; tint it
inline constexpr const char* ButtonGreen = "Button-Green";
inline constexpr const char* ButtonBlue = "Button-Blue";
inline constexpr const char* ButtonOrange = "Button-Orange";
inline constexpr const char* ButtonRound = "Button-Round";  // 88 x 88
inline constexpr const char* Panel = "Panel";
inline constexpr const char* PanelDark = "Panel-Dark";  // translucent, for bars and overlays
inline constexpr const char* Shade = "Shade";  // flat translucent navy: dims the screen behind a popup
inline constexpr const char* Background = "Background";  // 640 x 960, deep blue
inline constexpr const char* Toggle = "Toggle";  // 200 x 80 switch track, nine-sliced
inline constexpr const char* ToggleKnob = "Toggle-Knob";  // 72 x 72
inline constexpr const char* StripBack = "Strip-Back";  // 640 x 140 band behind the level strip
// Round buttons (90 x 90) with their picture drawn in.
inline constexpr const char* ButtonUndo = "Button-Undo";
inline constexpr const char* ButtonBomb = "Button-Bomb";
inline constexpr const char* MusicOn = "Music-On";
inline constexpr const char* MusicOff = "Music-Off";
// Small icons (48 x 48) beside counters.
inline constexpr const char* IconGem = "Icon-Gem";
inline constexpr const char* IconGoldBall = "Icon-Gold-Ball";
inline constexpr const char* IconClock = "Icon-Clock";

// --- icons of button titles (64 x 64, white), keyed by the code point the title begins with.
// The text renderer draws "Icon-XXXX" for code point U+XXXX wherever it appears.
inline constexpr const char* IconMenu = "Icon-F35C";     // U+F35C
inline constexpr const char* IconRetry = "Icon-F99A";    // U+F99A
inline constexpr const char* IconNext = "Icon-F4AD";     // U+F4AD
inline constexpr const char* IconPublish = "Icon-F167";  // U+F167
inline constexpr const char* IconReturn = "Icon-F141";   // U+F141

inline constexpr const char* kAll[] = {
    GridRSSR, GridSSSR, GridRSSS, GridSSSS, GridCornerTopLeft, GridCornerTopRight, GridCornerBottomLeft,
    GridCornerBottomRight, HoleEmpty, GoalFull, DashHoleEmpty, DashHoleEmptyRotateable, Arrow, Ring, Oval, OvalTool,
    NoBall, BallWhite, BallBlack, BallRed, BallBlue, BallShapeCircle, BallShapeSquare, BallShapeStar,
    BallShapeTriangle, GoldBall, Gem, Star, Bomb, Heart, Badge, Spark, StarParticle, Flash, Smoke, LevelTile,
    LevelTileMarkNormal, LevelTileMarkChallenge, Button, ButtonGreen, ButtonBlue, ButtonOrange, ButtonRound, Panel,
    PanelDark, Shade, Background, Toggle, ToggleKnob, StripBack, ButtonUndo, ButtonBomb, MusicOn, MusicOff,
    IconGem, IconGoldBall, IconClock, IconMenu, IconRetry, IconNext, IconPublish, IconReturn,
};

}  // namespace pb::sprites
