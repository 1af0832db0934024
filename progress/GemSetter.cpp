/*
 * Checks the selected level's stored result on every update and switches the sprite to match;
 * without a level or a sprite, nothing changes.
 */
#include "progress/GemSetter.h"

#include "engine/Graphics.h"
#include "progress/GameDataManagement.h"
#include "progress/SelectedLevel.h"

namespace pb {

void GemSetter::Update() {
    auto* picture = GetComponent<SpriteRenderer>();
    if (const LevelInfo* level = SelectedLevel(levelList, levelNumber); level && picture)
        picture->SetEnabled(GameDataManagement::IsLevelChallengeModeComplete(*level));
}

}  // namespace pb
