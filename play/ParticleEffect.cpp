/*
 * Shows the object's direct children for one timed burst and hides them again; Play starts the
 * clock, and Update stops the effect once duration is reached, unless it loops.
 */
#include "play/ParticleEffect.h"

#include "engine/Time.h"

namespace pb {

void ParticleEffect::Awake() {
    if (playOnAwake)
        Play();
    else
        ShowChildren(false);
}

void ParticleEffect::Update() {
    if (!playing_ || loop) return;
    elapsed_ += Time::deltaTime();
    if (elapsed_ >= duration) Stop();
}

void ParticleEffect::Play() {
    playing_ = true;
    // Playing again during a burst restarts the full duration.
    elapsed_ = 0;
    ++timesPlayed_;
    ShowChildren(true);
}

void ParticleEffect::Stop() {
    playing_ = false;
    ShowChildren(false);
}

void ParticleEffect::ShowChildren(bool shown) {
    for (auto* child : gameObject()->Children()) child->SetActive(shown);
}

}  // namespace pb
