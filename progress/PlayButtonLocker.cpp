/*
 * Checks the selected level every frame, so the button follows a new selection as well as newly
 * saved progress. With community levels it leaves the button untouched.
 */
#include "progress/PlayButtonLocker.h"

#include "engine/Graphics.h"
#include "engine/UI.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "progress/GameDataManagement.h"

namespace pb {

bool PlayButtonLocker::Available(int index) {
    using G = GameDataManagement;
    // Index 0 is answered first, so it never asks about level -1. Index 5 opens once level 4 or 5
    // is won or skipped.
    return index == 0 || G::IsLevelNormalModeComplete(index) || G::IsLevelNormalModeComplete(index - 1) ||
           G::IsLevelNormalModeSkipped(index) || G::IsLevelNormalModeSkipped(index - 1);
}

void PlayButtonLocker::Update() {
    if (RunTimeValues::isCommunityLevels) return;
    bool open = Available(levelNumber ? levelNumber->Value : 0);
    Color face = open ? Color::White() : Color::Hex(0x8a93a8);
    if (button) {
        button->interactable = open;
        if (auto* picture = button->GetComponent<SpriteRenderer>()) picture->color = face;
    }
    if (buttonBox) buttonBox->color = face;
    if (buttonLabel) {
        buttonLabel->text = open ? "PLAY" : "LOCKED";
        buttonLabel->color = Color::Black();
    }
}

}  // namespace pb
