/*
 * Plays sounds on a fixed pool of mixer channels and hands out voice numbers in place of channels.
 * A play finds or builds the clip for its name and pitch, takes a free channel and records the new
 * voice there; later calls look the voice up in that record. Voice numbers start at 1, and 0 means
 * that nothing was started. Clips stay cached until destruction.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/Log.h"

namespace pb {

namespace {
constexpr int MIXER_CHANNELS = 32;
}

SdlAudio::SdlAudio(std::filesystem::path soundFolder) : folder_(std::move(soundFolder)) {
    open_ = OpenMixer();
    if (!open_) {
        // No sound device (a build machine, a container): keep the game's timing and voices
        // working on the dummy driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // SDL picks its driver when the audio subsystem starts, so this must be set between the
        // shutdown above and the next OpenMixer().
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        open_ = OpenMixer();
    }
    if (!open_) {
        Log::Error(std::string("No sound: ") + Mix_GetError());
        return;
    }
    Mix_AllocateChannels(MIXER_CHANNELS);
    channelVoice_.assign(MIXER_CHANNELS, 0);
    // Resampling goes by the format and channel count reported here, not by those asked for.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Log::Info("Sound through " + driver());
}

bool SdlAudio::OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return false;
    return true;
}

// Channels stop before their chunks are freed, and chunks are freed before the mixer closes.
// Sample memory of resampled clips belongs to clips_ and goes after this body.
SdlAudio::~SdlAudio() {
    if (open_) Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_)
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
    if (open_) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::driver() const {
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? d : "none";
}

Mix_Chunk* SdlAudio::ChunkOf(const std::string& name, float pitch) {
    // Pitches are kept to the hundredth: 0.97 and 1.3 are distinct, jitter is not.
    int cents = int(std::lround(std::clamp(pitch, 0.25f, 4.f) * 100));
    // "hit" at pitch 1.3 is cached as "hit@130"; pitch 1.004 rounds to 100 and shares plain "hit".
    std::string key = cents == 100 ? name : name + "@" + std::to_string(cents);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second.chunk;
    // The entry exists before loading, so a missing file is remembered as null and logged once.
    // The reference stays valid through the nested call below, since a map does not move its
    // entries.
    Clip& clip = clips_[key];
    if (cents == 100) {
        // Clip names are ours; a name that reaches outside the sound folder is refused.
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name.find("..") != std::string::npos) {
            Log::Error("Refused clip name \"" + name + "\"");
            return nullptr;
        }
        clip.chunk = Mix_LoadWAV((folder_ / (name + ".wav")).string().c_str());
        if (!clip.chunk) Log::Error("No sound \"" + name + "\": " + Mix_GetError());
        return clip.chunk;
    }
    Mix_Chunk* original = ChunkOf(name, 1);
    if (!original || (format_ != AUDIO_S16SYS)) return original;
    // Linear resampling of the device-format clip: step through it `pitch` frames at a time.
    const auto* in = reinterpret_cast<const int16_t*>(original->abuf);
    size_t frames = original->alen / (2 * channels_);
    double step = cents / 100.0;
    // 1000 frames at pitch 2 become 500, at pitch 0.5 they become 2000.
    size_t outFrames = size_t(frames / step);
    clip.samples.resize(outFrames * channels_ * 2);
    auto* out = reinterpret_cast<int16_t*>(clip.samples.data());
    for (size_t f = 0; f < outFrames; ++f) {
        double pos = f * step;
        size_t i = size_t(pos);
        double t = pos - double(i);
        // The last frame is its own neighbour, which keeps the read inside the clip. At pitch 1.3,
        // output frame 1 lies at 1.3: 70% of input frame 1 and 30% of frame 2.
        size_t j = std::min(i + 1, frames - 1);
        for (int c = 0; c < channels_; ++c) {
            double v = in[i * channels_ + c] * (1 - t) + in[j * channels_ + c] * t;
            out[f * channels_ + c] = int16_t(std::lround(v));
        }
    }
    // The mixer borrows this memory without copying, so samples must not be resized while the
    // chunk is in use.
    clip.chunk = Mix_QuickLoad_RAW(clip.samples.data(), Uint32(clip.samples.size()));
    return clip.chunk;
}

int SdlAudio::Play(const std::string& clip, float volume, float pitch, bool loop) {
    if (!open_) return 0;
    Mix_Chunk* chunk = ChunkOf(clip, pitch);
    if (!chunk) return 0;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return 0;  // every voice is busy: this sound is dropped
    // Set before playback starts, or the sound could begin at the level left by the channel's
    // previous one.
    Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    channel = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;
    int voice = ++nextVoice_;
    // Replaces the number of the finished voice, whose later SetVolume or Stop then finds no
    // channel and leaves this sound alone.
    channelVoice_[channel] = voice;
    return voice;
}

int SdlAudio::ChannelOf(int voice) const {
    // Zero marks an unused channel in the table, so looking it up would match one.
    if (voice <= 0) return -1;
    for (int c = 0; c < int(channelVoice_.size()); ++c)
        if (channelVoice_[c] == voice) return c;
    return -1;
}

void SdlAudio::SetVolume(int voice, float volume) {
    int c = ChannelOf(voice);
    if (c >= 0) Mix_Volume(c, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void SdlAudio::Stop(int voice) {
    int c = ChannelOf(voice);
    if (c < 0) return;
    Mix_HaltChannel(c);
    channelVoice_[c] = 0;
}

bool SdlAudio::IsPlaying(int voice) const {
    int c = ChannelOf(voice);
    // A voice that ended by itself keeps its channel entry until reuse, so the mixer has to be
    // asked too.
    return c >= 0 && Mix_Playing(c) != 0;
}

}  // namespace pb
