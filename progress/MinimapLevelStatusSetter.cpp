/*
 * Walks the level list and the child tiles side by side and hands each tile its level's saved
 * results. Community levels are not started from Start; they need a call to Initialize.
 */
#include "progress/MinimapLevelStatusSetter.h"

#include "level/LevelInfo.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "progress/GameDataManagement.h"
#include "progress/MinimapLevelStatus.h"

namespace pb {

void MinimapLevelStatusSetter::Start() {
    if (!RunTimeValues::isCommunityLevels) Initialize();
}

void MinimapLevelStatusSetter::Initialize() { StartRoutine(StatusPass()); }

Routine MinimapLevelStatusSetter::StatusPass() {
    // The list and the children are looked up again on every step, since either may change during
    // the waits.
    for (size_t i = 0; levelList && levelList->levels && i < levelList->levels->size(); ++i) {
        auto& tiles = gameObject()->Children();
        if (i >= tiles.size()) break;
        if (auto* tile = tiles[i]->GetComponent<MinimapLevelStatus>()) {
            const LevelInfo& level = (*levelList->levels)[i];
            tile->SetLevelStatus(GameDataManagement::IsLevelNormalModeComplete(level),
                                 GameDataManagement::IsLevelChallengeModeComplete(level), int(i));
        }
        co_await WaitForSeconds(STEP_TIME);
    }
}

}  // namespace pb
