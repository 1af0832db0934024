// The names of the sound clips (share/pushball/sounds/NAME.wav, synthesised at build time by
// tools/sounds). Play them through an AudioSource or AudioOutput by these names.
#pragma once

namespace pb::sounds {

// Interface sounds, one per sound effect identifier.
inline constexpr const char* Click = "click";
inline constexpr const char* Play = "play";
inline constexpr const char* Back = "back";
inline constexpr const char* Win = "win";
inline constexpr const char* Toggle = "toggle";

// A ball rolling one or more cells: pick one of the nine at random so moves do not drone.
inline constexpr const char* BallMove[] = {"ball-move-1", "ball-move-2", "ball-move-3", "ball-move-4", "ball-move-5",
                                           "ball-move-6", "ball-move-7", "ball-move-8", "ball-move-9"};

inline constexpr const char* GoalFlash = "goal-flash";
inline constexpr const char* Explosion = "explosion";
inline constexpr const char* BlackBallError = "black-ball-error";  // a black ball will not move
// The move counter closing in on the best count (crack) and passing it (shatter).
inline constexpr const char* Crack[] = {"crack-1", "crack-2", "crack-3"};
inline constexpr const char* Shatter[] = {"shatter-1", "shatter-2"};

// Level results.
inline constexpr const char* Gold = "gold";
inline constexpr const char* Gem = "gem";
inline constexpr const char* GoldBallPop[] = {"gold-ball-1", "gold-ball-2", "gold-ball-3"};
inline constexpr const char* Shimmer = "shimmer";

// The calm music loop of the menus (loop it).
inline constexpr const char* Music = "music";

inline constexpr const char* kAll[] = {
    Click, Play, Back, Win, Toggle, "ball-move-1", "ball-move-2", "ball-move-3", "ball-move-4", "ball-move-5",
    "ball-move-6", "ball-move-7", "ball-move-8", "ball-move-9", GoalFlash, Explosion, BlackBallError, "crack-1",
    "crack-2", "crack-3", "shatter-1", "shatter-2", Gold, Gem, "gold-ball-1", "gold-ball-2", "gold-ball-3", Shimmer,
    Music,
};

}  // namespace pb::sounds
