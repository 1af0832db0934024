// A short burst of sparks or flashes: its child pictures are shown while it plays and hidden
// when it stops. The play screen uses it for the goal flash, the explosion of a destroyed black
// ball, the destroyer's sparks and the sparks of the moves display.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class ParticleEffect : public Component<ParticleEffect> {
public:
    float duration = 0.6f;  // seconds one play lasts
    bool loop = false;      // plays until stopped
    bool playOnAwake = false;

    void Awake() override;
    void Update() override;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // How often Play was called, for the screens that count bursts.
    int timesPlayed() const { return timesPlayed_; }

private:
    void ShowChildren(bool shown);
    bool playing_ = false;
    float elapsed_ = 0;
    int timesPlayed_ = 0;
};

}  // namespace pb
