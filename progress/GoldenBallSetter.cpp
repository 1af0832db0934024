/*
 * Follows the selection by polling it on every update, so a new level or result shows without an
 * event; a skipped level leaves the ball off.
 */
#include "progress/GoldenBallSetter.h"

#include "engine/Graphics.h"
#include "progress/GameDataManagement.h"
#include "progress/SelectedLevel.h"

namespace pb {

void GoldenBallSetter::Update() {
    auto* picture = GetComponent<SpriteRenderer>();
    if (const LevelInfo* level = SelectedLevel(levelList, levelNumber); level && picture)
        picture->SetEnabled(GameDataManagement::IsLevelNormalModeComplete(*level));
}

}  // namespace pb
