// The few building blocks our sounds are made of: oscillators, envelopes, filtered noise, and
// a mono buffer that notes are added into. Deterministic: the noise is a fixed generator, so
// every build makes the same files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pb::synth {

inline constexpr int RATE = 44100;
inline constexpr double PI = 3.14159265358979323846;

struct Buffer {
    std::vector<float> samples;
    explicit Buffer(double seconds) : samples(size_t(seconds * RATE), 0.f) {}
    double seconds() const { return double(samples.size()) / RATE; }
    // Adds v at time t; with wrap, past the end comes round to the start (seamless loops).
    void Add(double t, float v, bool wrap = false);
    void Normalize(float peak);
    // Fades the first and last `seconds` so no clip starts or stops with a click.
    void FadeEdges(double seconds);
};

class Noise {
public:
    explicit Noise(uint32_t seed = 1) : state_(seed) {}
    float Next();  // -1..1
private:
    uint32_t state_;
};

// A one-pole low-pass filter; cutoff in Hz.
class LowPass {
public:
    float Step(float in, double cutoff);
private:
    float y_ = 0;
};

// Exponential decay after a linear attack: 0 at t=0, 1 at `attack`, 1/e after `decay` more.
double Envelope(double t, double attack, double decay);
double Hz(int midiNote);

// A soft bell/pluck note: a few sine partials, added into the buffer from `start`.
void Bell(Buffer& b, double start, double frequency, double length, float gain, double brightness = 1,
          bool wrap = false);

bool WriteWav(const std::filesystem::path& file, const Buffer& b);

}  // namespace pb::synth
