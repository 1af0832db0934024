/*
 * Paints a tile's marks from the results it is given: both go back to the colour kept at start,
 * then each earned one fades to its own.
 */
#include "progress/MinimapLevelStatus.h"

#include "engine/Graphics.h"
#include "engine/Tween.h"

namespace pb {

void MinimapLevelStatus::Start() {
    if (!challangeModeStatus) return;
    originalChallangeModeStatusColor = challangeModeStatus->color;
    challangeModeStatus->color.a = 0;
}

void MinimapLevelStatus::SetLevelStatus(bool normalComplete, bool challangeComplete, int index) {
    levelIndex = index;
    for (SpriteRenderer* mark : {normalModeStatus, challangeModeStatus})
        if (mark) {
            // A fade still running from an earlier call would overwrite the reset colour.
            Tweens::Kill(mark);
            mark->color = originalChallangeModeStatusColor;
        }
    if (normalComplete && normalModeStatus) Tweens::Color(normalModeStatus, normalModeColor, 0.25f);
    if (challangeComplete && challangeModeStatus) Tweens::Color(challangeModeStatus, challangeModeColor, 0.25f);
}

}  // namespace pb
