/*
 * Drives the volume of one looping source from two inputs, the stored on/off status and the
 * current screen. Awake starts the clip and applies the status; Update then notices a change of
 * screen and fades to silence on the play screen, or back up elsewhere unless muted. A toggle sets
 * the volume directly and saves the choice.
 */
#include "services/BackgroundMusic.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "layout/ScreenNames.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"

namespace pb {

BackgroundMusic* BackgroundMusic::instance = nullptr;

BackgroundMusic* BackgroundMusic::Create() {
    auto* music = GameObject::Create("Background Music");
    auto* source = music->AddComponent<AudioSource>();
    source->clip = "music";
    source->loop = true;
    source->music = true;
    source->volume = 0;
    return music->AddComponent<BackgroundMusic>();
}
float BackgroundMusic::maxVolume = 0.05f;

int BackgroundMusic::Status() {
    auto* store = Platform().preferences;
    return store ? store->GetInt(STATUS_KEY, 0) : 0;
}

bool BackgroundMusic::VolumeIsMuted() { return Status() == OFF; }

void BackgroundMusic::Awake() {
    if (!ClaimSingleInstance(instance, this)) return;
    audioSource = GetComponent<AudioSource>();
    if (audioSource && !audioSource->isPlaying()) audioSource->Play();
    SetVolumeStatus();
}

void BackgroundMusic::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BackgroundMusic::OnEnable() {
    // Screen loads are heard only while the player is active; it picks up from the screen
    // that is current now.
    seenScreen_ = Engine::Current().CurrentScreen();
}

void BackgroundMusic::Update() {
    // A player that is not the claimed instance must not react to screens.
    if (instance != this) return;
    const std::string& screen = Engine::Current().CurrentScreen();
    if (screen != seenScreen_) {
        seenScreen_ = screen;
        CheckLevelLoaded(screen);
    }
}

void BackgroundMusic::FadeTo(float volume) {
    if (!audioSource) return;
    // A fade still running would go on writing the volume, so it is ended first. Unscaled time
    // keeps the new fade moving when the time scale is 0.
    Tweens::Kill(audioSource);
    Tweens::Volume(audioSource, volume, FADE_TIME).SetEase(Ease::Linear).SetUnscaled();
}

void BackgroundMusic::SetVolumeStatus() {
    if (!audioSource) return;
    int status = Status();
    if (status == OFF) {
        Tweens::Kill(audioSource);
        audioSource->volume = 0;
    } else if (status == 0 || status == ON) {
        FadeTo(maxVolume);
    }
}

void BackgroundMusic::CheckLevelLoaded(const std::string& screen) {
    // The play screen goes quiet whatever the status; elsewhere the status is checked, so that a
    // change of screen does not bring muted music back.
    if (screen == ScreenNames::GAMEPLAY) {
        ReduceVolume();
        return;
    }
    int status = Status();
    if (status == 0 || status == ON) ReturnVolume();
}

void BackgroundMusic::ReduceVolume() { FadeTo(0); }

void BackgroundMusic::ReturnVolume() { FadeTo(maxVolume); }

// Flips the stored status: with nothing stored, 0 becomes 2, then 1, then 2 again. A running fade
// is ended first, since it would overwrite the volume set here.
void BackgroundMusic::ToggleMusic() {
    auto* store = Platform().preferences;
    int status = Status();
    if (status == OFF) {
        if (store) store->SetInt(STATUS_KEY, ON);
        if (audioSource) {
            Tweens::Kill(audioSource);
            audioSource->volume = maxVolume;
        }
        Log::Info("Volume is back");
    } else if (status == 0 || status == ON) {
        if (store) store->SetInt(STATUS_KEY, OFF);
        if (audioSource) {
            Tweens::Kill(audioSource);
            audioSource->volume = 0;
        }
        Log::Info("Volume is off");
    }
    if (store) store->Flush();
}

}  // namespace pb
