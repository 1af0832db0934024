/*
 * Rewrites the label every frame: a missing list shows as loading, and the zero-based index is
 * raised by one, so 0 reads LEVEL 1.
 */
#include "progress/LevelStatusText.h"

#include <string>

#include "engine/Graphics.h"
#include "level/SharedLevelList.h"

namespace pb {

void LevelStatusText::Update() {
    auto* label = GetComponent<Label>();
    if (!label) return;
    if (!levelList || !levelList->levels) {
        label->text = "LOADING...";
        return;
    }
    label->text = "LEVEL " + std::to_string((levelNumber ? levelNumber->Value : 0) + 1);
}

}  // namespace pb
