// The names of the sound clips (share/pushball/sounds/NAME.wav, synthesised at build time by
// tools/sounds). Play them through an AudioSource or AudioOutput by these names.
#pragma once

namespace pb::sounds {

// Interface sounds, one per sound effect identifier.
inline constexpr const char* CLICK = "click";
inline constexpr const char* PLAY = "play";
inline constexpr const char* BACK = "back";
inline constexpr const char* WIN = "win";
inline constexpr const char* TOGGLE = "toggle";

// A ball rolling one or more cells: pick one of the nine at random so moves do not drone.
inline constexpr const char* BALL_MOVE[] = {"ball-move-1", "ball-move-2", "ball-move-3", "ball-move-4", "ball-move-5",
                                           "ball-move-6", "ball-move-7", "ball-move-8", "ball-move-9"};

inline constexpr const char* GOAL_FLASH = "goal-flash";
inline constexpr const char* EXPLOSION = "explosion";
inline constexpr const char* BLACK_BALL_ERROR = "black-ball-error";  // a black ball will not move
// The move counter closing in on the best count (crack) and passing it (shatter).
inline constexpr const char* CRACK[] = {"crack-1", "crack-2", "crack-3"};
inline constexpr const char* SHATTER[] = {"shatter-1", "shatter-2"};

// Level results.
inline constexpr const char* GOLD = "gold";
inline constexpr const char* GEM = "gem";
inline constexpr const char* GOLD_BALL_POP[] = {"gold-ball-1", "gold-ball-2", "gold-ball-3"};
inline constexpr const char* SHIMMER = "shimmer";

// The calm music loop of the menus (loop it).
inline constexpr const char* MUSIC = "music";

inline constexpr const char* ALL[] = {
    CLICK, PLAY, BACK, WIN, TOGGLE, "ball-move-1", "ball-move-2", "ball-move-3", "ball-move-4", "ball-move-5",
    "ball-move-6", "ball-move-7", "ball-move-8", "ball-move-9", GOAL_FLASH, EXPLOSION, BLACK_BALL_ERROR, "crack-1",
    "crack-2", "crack-3", "shatter-1", "shatter-2", GOLD, GEM, "gold-ball-1", "gold-ball-2", "gold-ball-3", SHIMMER,
    MUSIC,
};

}  // namespace pb::sounds
