/*
 * Shows one tile per level, then waits a moment before it lays out the strip and starts the marks.
 * Nothing here runs by itself; Populate has to be called.
 */
#include "progress/PopulateHorizontalScrollMinimap.h"

#include <algorithm>

#include "engine/Widgets.h"
#include "level/LevelInfo.h"
#include "level/SharedLevelList.h"
#include "progress/MinimapLevelStatusSetter.h"

namespace pb {

void PopulateHorizontalScrollMinimap::Populate() {
    auto& tiles = gameObject()->Children();
    int count = levelList && levelList->levels ? int(levelList->levels->size()) : 0;
    // No tiles are created here, so 120 levels on 100 tiles show 100.
    count = std::min(count, int(tiles.size()));
    for (int i = 0; i < int(tiles.size()); ++i) tiles[i]->SetActive(i < count);
    StartRoutine(SetUpStrip());
}

Routine PopulateHorizontalScrollMinimap::SetUpStrip() {
    co_await WaitForSeconds(0.02);
    // The search starts at this object and climbs; the nearest strip is used.
    for (GameObject* o = gameObject(); o; o = o->Parent())
        if (auto* strip = o->GetComponent<SnappingStrip>()) {
            strip->SetEnabled(true);
            strip->SetupLayout();
            break;
        }
    if (auto* status = GetComponent<MinimapLevelStatusSetter>()) status->Initialize();
}

}  // namespace pb
