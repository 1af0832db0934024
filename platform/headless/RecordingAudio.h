// Audio for tests and tools: plays nothing, remembers every clip started with its volume and
// pitch, and treats a voice as playing until it is stopped (or for `oneShotFrames` updates when
// it does not loop).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace pb {

class RecordingAudio : public AudioOutput {
public:
    struct Played {
        int voice;
        std::string clip;
        float volume;
        float pitch;
        bool loop;
    };
    struct Voice {
        std::string clip;
        float volume;
        bool loop;
        int framesLeft;
    };

    int oneShotFrames = 30;
    std::vector<Played> played;
    std::map<int, Voice> voices;

    int Play(const std::string& clip, float volume, float pitch, bool loop) override {
        int voice = ++next_;
        played.push_back({voice, clip, volume, pitch, loop});
        voices[voice] = {clip, volume, loop, oneShotFrames};
        return voice;
    }
    void SetVolume(int voice, float volume) override {
        if (auto it = voices.find(voice); it != voices.end()) it->second.volume = volume;
    }
    void Stop(int voice) override { voices.erase(voice); }
    bool IsPlaying(int voice) const override { return voices.count(voice) > 0; }
    void Update() override {
        for (auto it = voices.begin(); it != voices.end();) {
            if (!it->second.loop && --it->second.framesLeft <= 0)
                it = voices.erase(it);
            else
                ++it;
        }
    }
    int CountOf(const std::string& clip) const {
        int n = 0;
        for (auto& p : played) n += p.clip == clip;
        return n;
    }

private:
    int next_ = 0;
};

}  // namespace pb
