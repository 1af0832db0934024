// The values screens hand to each other, in memory only: which level is being played or chosen,
// the last one won, whether the list in use is the community list, the level handed from play
// to the editor, and a forced challenge mode for the next level. They start as a fresh program
// starts them and are never stored. Below every screen, so the screens, the board and the
// controller all read and write the same values without reaching into each other.
#pragma once

#include <memory>

namespace pb {

class LevelInfo;

struct RunTimeValues {
    RunTimeValues() = delete;

    // Index of the level being played or chosen: in the catalogue, or in the community list
    // while isCommunityLevels is set.
    static int currentLevel;                                    // 0
    // Index of the level most recently won; -1 when none (set by the play flow, reset by the
    // screen changes to "Levels" and "Semi Gameplay").
    static int lastFinishedLevel;                               // -1
    static std::shared_ptr<LevelInfo> levelToEditFromGameplay;  // none
    static bool tryChallengeMode;                               // false
    static bool isCommunityLevels;                              // false

    // Back to the values a fresh program starts with.
    static void Reset();
};

}  // namespace pb
