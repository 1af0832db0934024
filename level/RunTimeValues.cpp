/*
 * Holds the shared values and their starting state. Reset repeats the initial values, so a changed
 * default has to be changed in both places.
 */
#include "level/RunTimeValues.h"

#include "level/LevelInfo.h"

namespace pb {

int RunTimeValues::currentLevel = 0;
int RunTimeValues::lastFinishedLevel = -1;
std::shared_ptr<LevelInfo> RunTimeValues::levelToEditFromGameplay;
bool RunTimeValues::tryChallengeMode = false;
bool RunTimeValues::isCommunityLevels = false;

void RunTimeValues::Reset() {
    currentLevel = 0;
    lastFinishedLevel = -1;
    levelToEditFromGameplay.reset();
    tryChallengeMode = false;
    isCommunityLevels = false;
}

}  // namespace pb
