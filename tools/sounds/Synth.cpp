/*
 * Supplies the sample-level arithmetic behind the clips: mixing into a buffer, noise, filtering,
 * envelopes and notes, and at the end the conversion to a 16-bit WAV file.
 */
#include "tools/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace pb::synth {

void Buffer::Add(double t, float v, bool wrap) {
    long i = long(t * RATE);
    long n = long(samples.size());
    // The remainder of a negative number is negative in C++, so n is added before the second one:
    // with 100 samples, -5 becomes 95.
    if (wrap) i = ((i % n) + n) % n;
    if (i >= 0 && i < n) samples[size_t(i)] += v;
}

void Buffer::Normalize(float peak) {
    float m = 0;
    for (float s : samples) m = std::max(m, std::fabs(s));
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (m <= 0) return;
    for (float& s : samples) s *= peak / m;
}

void Buffer::FadeEdges(double seconds) {
    // Capped at half the buffer, so the two fades never overlap.
    size_t n = std::min(samples.size() / 2, size_t(seconds * RATE));
    for (size_t i = 0; i < n; ++i) {
        float g = float(i) / float(n);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

float Noise::Next() {
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
    state_ = state_ * 1664525u + 1013904223u;
    return float(int32_t(state_)) / 2147483648.f;
}

float LowPass::Step(float in, double cutoff) {
    double a = 1 - std::exp(-2 * PI * cutoff / RATE);
    y_ += float(a * (in - y_));
    return y_;
}

double Envelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Hz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

void Bell(Buffer& b, double start, double frequency, double length, float gain, double brightness, bool wrap) {
    // Each row holds a frequency multiple, a gain and a decay factor; higher partials are quieter
    // and die sooner.
    const double partials[][3] = {{1, 1, 1}, {2, 0.35, 0.6}, {3, 0.12, 0.4}, {4.2, 0.06, 0.25}};
    for (double t = 0; t < length; t += 1.0 / RATE) {
        double v = 0;
        for (auto& p : partials) v += p[1] * std::pow(brightness, p[0] - 1) * std::sin(2 * PI * frequency * p[0] * t) * Envelope(t, 0.004, length * 0.3 * p[2]);
        b.Add(start + t, float(v * gain), wrap);
    }
}

bool WriteWav(const std::filesystem::path& file, const Buffer& b) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = uint32_t(b.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // Clamping before scaling keeps an over-loud sample from wrapping round to the opposite sign.
    for (float s : b.samples) u16(uint16_t(int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767))));
    return bool(out);
}

}  // namespace pb::synth
