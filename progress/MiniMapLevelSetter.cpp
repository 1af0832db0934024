/*
 * Moves the strip to the selected index at start, or to 0 without an index; for community levels
 * that first move is left out.
 */
#include "progress/MiniMapLevelSetter.h"

#include "engine/Widgets.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"

namespace pb {

void MiniMapLevelSetter::Start() {
    if (!RunTimeValues::isCommunityLevels) Goto();
}

void MiniMapLevelSetter::Goto() { GoTo(levelNumber ? levelNumber->Value : 0); }

void MiniMapLevelSetter::GoTo(int level) {
    if (minimap) minimap->GoToScreen(level);
}

}  // namespace pb
