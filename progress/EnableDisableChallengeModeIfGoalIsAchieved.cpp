/*
 * Compares the moves just used with the level's best count and hides the prompt by scaling it to
 * zero, so the object itself stays active.
 */
#include "progress/EnableDisableChallengeModeIfGoalIsAchieved.h"

#include "layout/GameEvent.h"
#include "level/RunTimeValues.h"
#include "level/World.h"
#include "platform/Log.h"

namespace pb {

void EnableDisableChallengeModeIfGoalIsAchieved::CheckIfPlayerClearedLevelUnderRequiredMoves() {
    auto& levels = World::Levels();
    int index = RunTimeValues::currentLevel;
    int moves = currentMoves ? currentMoves->Value : 0;
    // With a best count of 12, 13 moves show the prompt and 12 hide it. An index outside the
    // catalogue hides it too, and the range test must come before the lookup.
    bool show = index >= 0 && index < int(levels.size()) && levels[index].moves < moves;
    float scale = show ? 1.f : 0.f;
    gameObject()->localScale = {scale, scale, scale};
    Log::Info(show ? "show try challange mode" : "hide try challange mode");
}

}  // namespace pb
