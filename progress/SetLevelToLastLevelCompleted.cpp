#include "progress/SetLevelToLastLevelCompleted.h"

#include <algorithm>

#include "layout/GameEvent.h"
#include "level/World.h"
#include "progress/GameDataManagement.h"

namespace pb {

void SetLevelToLastLevelCompleted::Start() {
    if (!lastLevelCompleted) return;
    // The walk stops at the end of the catalogue's range: the by-number query counts every
    // level as won, and an unbounded walk would never end.
    for (int id = 0; id < World::MAXIMUM_LEVELS; ++id)
        if (!GameDataManagement::IsLevelNormalModeComplete(id)) {
            lastLevelCompleted->Value = std::clamp(id, 0, World::MAXIMUM_LEVELS - 1);
            return;
        }
}

}  // namespace pb
