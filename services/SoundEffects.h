// The sound-effects switch of the settings: "SoundEffectsStatus" in the plain preference store,
// read like the music's (0 or 1 on, 2 off). Off silences every sound but the music: the
// interface sounds and the board's. The music has its own switch (BackgroundMusic).
#pragma once

namespace pb {

class SoundEffects {
public:
    static constexpr const char* STATUS_KEY = "SoundEffectsStatus";
    static constexpr int ON = 1, OFF = 2;

    SoundEffects() = delete;
    static bool Muted();
    // Flips the stored switch and applies it.
    static void Toggle();
    // Makes every audio source follow the stored switch; run when the sound player starts.
    static void Apply();
};

}  // namespace pb
