/*
 * Stores the effects switch as a preference and mirrors it into AudioSource::effectsMuted, which
 * is refreshed after each flip.
 */
#include "services/SoundEffects.h"

#include "engine/AudioSource.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"

namespace pb {

bool SoundEffects::Muted() {
    auto* store = Platform().preferences;
    // A missing store or entry reads as on, since only 2 counts as off.
    return store && store->GetInt(STATUS_KEY, 0) == OFF;
}

void SoundEffects::Toggle() {
    if (auto* store = Platform().preferences) {
        bool nowOff = !Muted();
        store->SetInt(STATUS_KEY, nowOff ? OFF : ON);
        store->Flush();
        Log::Info(nowOff ? "Sound effects are off" : "Sound effects are back");
    }
    Apply();
}

void SoundEffects::Apply() { AudioSource::effectsMuted = Muted(); }

}  // namespace pb
