// The entry of the shared list at the shared index, for the widgets that follow the selection;
// null while there is no list or the index is outside it.
#pragma once

#include "level/LevelInfo.h"
#include "level/SharedLevelList.h"

namespace pb {

inline const LevelInfo* SelectedLevel(const SharedLevelList* list, const SharedLevelIndex* index) {
    if (!list || !list->levels) return nullptr;
    int i = index ? index->Value : 0;
    if (i < 0 || i >= int(list->levels->size())) return nullptr;
    return &(*list->levels)[i];
}

}  // namespace pb
