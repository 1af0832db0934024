/*
 * Reads and flips the background music's own mute setting, so the button stores no state.
 */
#include "services/SetMusicButton.h"

#include "services/BackgroundMusic.h"

namespace pb {

bool SetMusicButton::IsOff() const { return BackgroundMusic::VolumeIsMuted(); }

void SetMusicButton::Toggle() {
    if (auto* music = BackgroundMusic::Instance()) music->ToggleMusic();
}

}  // namespace pb
