/*
 * Delegates to SoundEffects, so the button stores no state of its own.
 */
#include "services/SetSoundButton.h"

#include "services/SoundEffects.h"

namespace pb {

bool SetSoundButton::IsOff() const { return SoundEffects::Muted(); }

void SetSoundButton::Toggle() { SoundEffects::Toggle(); }

}  // namespace pb
