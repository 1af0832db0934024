#include "progress/MiniMapLevelSetter.h"

#include "engine/Widgets.h"
#include "level/SharedLevelList.h"
#include "progress/GameDataManagement.h"

namespace pb {

void MiniMapLevelSetter::Start() {
    if (!GameDataManagement::isCommunityLevels) Goto();
}

void MiniMapLevelSetter::Goto() { GoTo(levelNumber ? levelNumber->Value : 0); }

void MiniMapLevelSetter::GoTo(int level) {
    if (minimap) minimap->GoToScreen(level);
}

}  // namespace pb
