// Sound output: clips by name, played on voices the engine's audio sources drive.
#pragma once

#include <string>

namespace pb {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts a clip; returns a voice number (> 0), or 0 when the clip cannot play.
    virtual int Play(const std::string& clip, float volume, float pitch, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Called once a frame so backends can retire finished voices.
    virtual void Update() {}
};

}  // namespace pb
