/*
 * Picks the hide flag that belongs to the current play mode and sets the object active or inactive
 * by it; with both flags false the object is shown in either mode.
 */
#include "progress/EnableDisableChallengeMode.h"

#include "progress/GameDataManagement.h"

namespace pb {

void EnableDisableChallengeMode::EnableDisable() {
    bool challenge = GameDataManagement::ChallengeMode();
    bool hide = challenge ? disableOnChallengeMode : disableOnNormalMode;
    gameObject()->SetActive(!hide);
}

}  // namespace pb
