// What the two completion popups of the map's flow share (ClearedScript on "Semi Gameplay",
// ClearedScriptLevelEditor on the older editor screen): how one opens, with its other content
// hidden until the reveal; the result it records; and the end of the reveal, where that content
// settles and then pops in with a shimmer.
#pragma once

#include <string>

namespace pb {

class AudioSource;
class GameObject;
class LevelInfo;

namespace completion {

inline constexpr double OPEN_WAIT = 0.5;
inline constexpr float SETTLE_TIME = 0.5f;
inline constexpr float POP_TIME = 1.0f;
// A win worth this much or more sees the content shrink a little before it pops.
inline constexpr int SHRINK_SCORE = 20000;
inline constexpr float SHRINK = 0.9f;

// On the popup stack, at x = 0, growing in; `others` hidden.
void Open(GameObject* popup, GameObject* others);
// Keeps the better of `result` and the level's stored result, and says what was saved.
void Record(const LevelInfo* level, int result, int score);
// `others` settles at SHRINK (or unit size) over SETTLE_TIME.
void Settle(GameObject* others, int finalScore);
// `others` pops to unit size and the shimmer plays.
void Pop(GameObject* others, AudioSource* sound, const std::string& shimmer);

}  // namespace completion
}  // namespace pb
