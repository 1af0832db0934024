// Sound through SDL2_mixer: clips are the WAV files in the resources' sounds/ folder, loaded on
// first use by name; each play takes a mixer channel (a voice). Pitch is played by resampling
// the clip once per pitch, which also changes its length, as a tape would. Without a sound
// device the mixer runs on SDL's dummy driver, so timing and voices behave the same.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

namespace pb {

class SdlAudio : public AudioOutput {
public:
    explicit SdlAudio(std::filesystem::path soundFolder);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool ok() const { return open_; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    std::string driver() const;

    int Play(const std::string& clip, float volume, float pitch, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;

private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> samples;  // owned storage of a resampled chunk
    };
    Mix_Chunk* ChunkOf(const std::string& clip, float pitch);
    int ChannelOf(int voice) const;
    bool OpenMixer();

    std::filesystem::path folder_;
    bool open_ = false;
    int channels_ = 0;  // output channels
    int frequency_ = 44100;
    uint16_t format_ = 0;
    std::map<std::string, Clip> clips_;  // "name" or "name@pitch"
    std::vector<int> channelVoice_;      // voice playing on each mixer channel
    int nextVoice_ = 0;
};

}  // namespace pb
