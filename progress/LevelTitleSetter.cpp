/*
 * Copies the selected level's title into the label each frame; without a level the label keeps its
 * text.
 */
#include "progress/LevelTitleSetter.h"

#include "engine/Graphics.h"
#include "progress/SelectedLevel.h"

namespace pb {

void LevelTitleSetter::Update() {
    auto* label = GetComponent<Label>();
    if (const LevelInfo* level = SelectedLevel(levelList, levelNumber); level && label) label->text = level->title;
}

}  // namespace pb
