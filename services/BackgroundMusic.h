// The menu music: quiet on the menus, faded out on the play screen, switched on and off by the
// player ("IntroMusicStatus" in the plain preference store: 0 or 1 on, 2 off). Long-lived.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace pb {

class AudioSource;

class BackgroundMusic : public Component<BackgroundMusic> {
public:
    static constexpr const char* STATUS_KEY = "IntroMusicStatus";
    static constexpr int ON = 1, OFF = 2;
    static constexpr float FADE_TIME = 2;

    static BackgroundMusic* instance;
    static float maxVolume;
    static BackgroundMusic* Instance() { return instance; }

    AudioSource* audioSource = nullptr;

    // The player as every screen carries it: an object of its own with the looping music clip,
    // silent until the music fades in. A second one removes itself.
    static BackgroundMusic* Create();

    static bool VolumeIsMuted();
    void ToggleMusic();
    void ReduceVolume();
    void ReturnVolume();
    void SetVolumeStatus();
    void CheckLevelLoaded(const std::string& screen);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    static int Status();
    void FadeTo(float volume);
    // The screen the player last heard about; a change of screen is a screen load.
    std::string seenScreen_;
};

}  // namespace pb
