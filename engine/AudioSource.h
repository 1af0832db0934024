// An audio source on a screen object: one clip with volume, pitch and looping, plus one-shot
// plays at a volume scale. Volume can be tweened (Tweens::Volume).
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace pb {

class AudioSource : public Component<AudioSource> {
public:
    // The player's sound-effects switch: while set, every source but the music is silent.
    static bool effectsMuted;

    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    bool music = false;  // the music has a switch of its own

    // What the source plays at now, its mutes considered.
    float AudibleVolume() const { return mute || (effectsMuted && !music) ? 0.f : volume; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Play();
    void Stop();
    bool isPlaying() const;
    void PlayOneShot(const std::string& clip, float volumeScale = 1);

private:
    int voice_ = 0;
    float sentVolume_ = -1;
    std::vector<int> oneShots_;
};

}  // namespace pb
