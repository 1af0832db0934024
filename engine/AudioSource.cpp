/*
 * Plays one main clip and any number of one-shots through the platform's audio output, and does
 * nothing when there is none. Voice numbers tie the source to its sounds, with 0 meaning no voice.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "platform/Audio.h"
#include "platform/Platform.h"

namespace pb {

bool AudioSource::effectsMuted = false;

static AudioOutput* Output() { return Platform().audio; }

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    auto* out = Output();
    if (!out) return;
    float v = AudibleVolume();
    // Volume is sent only when it differs from the last value sent, which also carries mutes and
    // tweens to the playing clip.
    if (voice_ && v != sentVolume_) {
        out->SetVolume(voice_, v);
        sentVolume_ = v;
    }
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [out](int voice) { return !out->IsPlaying(voice); }),
                    oneShots_.end());
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Play() {
    auto* out = Output();
    if (!out || clip.empty()) return;
    // Playing again restarts the clip instead of layering it.
    if (voice_) out->Stop(voice_);
    sentVolume_ = AudibleVolume();
    voice_ = out->Play(clip, sentVolume_, pitch, loop);
}

void AudioSource::Stop() {
    auto* out = Output();
    if (!out) return;
    if (voice_) out->Stop(voice_);
    voice_ = 0;
    for (int v : oneShots_) out->Stop(v);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    auto* out = Output();
    return out && voice_ && out->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::string& oneShot, float volumeScale) {
    auto* out = Output();
    if (!out || oneShot.empty()) return;
    // One-shots keep their starting volume; Update only drops finished ones.
    if (int voice = out->Play(oneShot, AudibleVolume() * volumeScale, pitch, false)) oneShots_.push_back(voice);
}

}  // namespace pb
