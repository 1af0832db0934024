/*
 * Builds the clips from sine tones, bell notes and filtered noise, and returns them as named
 * buffers. A recipe sizes its buffer in seconds, adds its layers on top of one another, and then
 * has the sum scaled to a chosen peak, so the gains inside a recipe matter only relative to each
 * other. Noise seeds are fixed or derived from the variation number, which keeps the clips the
 * same from run to run.
 */
#include "tools/sounds/Clips.h"

#include <cmath>

namespace pb::synth {

namespace {

// Scaling comes first and the 2 ms ramps, 88 samples at each end, come last, so the clip begins
// and ends at zero.
Buffer Finish(Buffer b, float peak = 0.8f) {
    b.Normalize(peak);
    b.FadeEdges(0.002);
    return b;
}

// A short soft tap: the interface click.
Buffer Click() {
    Buffer b(0.06);
    Noise n(7);
    LowPass lp;
    for (double t = 0; t < b.seconds(); t += 1.0 / RATE) {
        double v = std::sin(2 * PI * 1800 * t) * Envelope(t, 0.001, 0.008) * 0.7 + lp.Step(n.Next(), 4000) * Envelope(t, 0.0005, 0.004);
        b.Add(t, float(v));
    }
    return Finish(b, 0.6f);
}

// Two quick notes a fifth apart, the second starting 60 ms in while the first still rings.
Buffer Toggle() {
    Buffer b(0.16);
    Bell(b, 0, 1175, 0.08, 0.6f, 0.4);
    Bell(b, 0.06, 1760, 0.1, 0.6f, 0.4);
    return Finish(b, 0.6f);
}

// The last note starts at 0.18 s and rings for 0.3 s, ending just inside the 0.5 s buffer; longer
// notes would be cut off.
Buffer Play() {
    Buffer b(0.5);
    int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Bell(b, i * 0.06, Hz(notes[i]), 0.3, 0.5f, 0.6);
    return Finish(b);
}

// Falls a fourth, from MIDI note 79 to 74, where the play clip climbs.
Buffer Back() {
    Buffer b(0.32);
    Bell(b, 0, Hz(79), 0.18, 0.6f, 0.5);
    Bell(b, 0.08, Hz(74), 0.22, 0.6f, 0.5);
    return Finish(b, 0.65f);
}

Buffer Win() {
    Buffer b(1.4);
    int notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) Bell(b, i * 0.09, Hz(notes[i]), 0.9, 0.45f, 0.7);
    Noise n(11);
    // Noise in -1..1 puts these sparkles between 3000 and 6000 Hz; the last of the 40 starts at
    // 1.18 s.
    for (int i = 0; i < 40; ++i) Bell(b, 0.4 + 0.02 * i, 3000 + 1500 * (n.Next() + 1), 0.12, 0.05f, 0.2);
    return Finish(b);
}

// A ball rolling into its cell: a wooden knock with a short roll of filtered noise. The
// variations differ in pitch, weight and roll so repeated moves sound alive.
Buffer BallMove(int variation) {
    Buffer b(0.22);
    Noise n(100 + variation);
    LowPass lp;
    double base = 150 + 18 * variation;
    // Variations 1, 2 and 3 roll for 0.05, 0.06 and 0.04 s, then the cycle repeats.
    double roll = 0.04 + 0.01 * (variation % 3);
    for (double t = 0; t < b.seconds(); t += 1.0 / RATE) {
        double f = base * (1 + 0.6 * std::exp(-t / 0.015));
        // The shifted envelope is zero until t reaches roll, so the knock lands after the rumble
        // has begun.
        double knock = std::sin(2 * PI * f * t) * Envelope(t - roll, 0.002, 0.03);
        double rumble = lp.Step(n.Next(), 900 + 80 * variation) * Envelope(t, 0.02, roll) * 0.6;
        b.Add(t, float(knock + rumble));
    }
    return Finish(b, 0.7f);
}

Buffer GoalFlash() {
    Buffer b(1.0);
    Bell(b, 0, Hz(88), 0.8, 0.5f, 0.8);
    Bell(b, 0.05, Hz(95), 0.7, 0.35f, 0.8);
    // With t inside the bracket as well, the pitch heard rises by 800 Hz a second, from 2600 to
    // about 3320 Hz.
    for (double t = 0; t < 0.9; t += 1.0 / RATE) b.Add(t, float(0.08 * std::sin(2 * PI * (2600 + 400 * t) * t) * Envelope(t, 0.05, 0.2)));
    return Finish(b, 0.7f);
}

Buffer Explosion() {
    Buffer b(1.3);
    Noise n(3);
    // Each filter remembers its last output, so the crackle and the final mix need one each.
    LowPass lp, lp2;
    for (double t = 0; t < b.seconds(); t += 1.0 / RATE) {
        // The cutoff drops from 5200 Hz towards 200 Hz, so the noise starts bright and turns dull.
        double cutoff = 200 + 5000 * std::exp(-t / 0.12);
        double crackle = lp.Step(n.Next(), cutoff) * Envelope(t, 0.003, 0.35);
        double boom = std::sin(2 * PI * (30 + 60 * std::exp(-t / 0.1)) * t) * Envelope(t, 0.005, 0.3);
        b.Add(t, float(lp2.Step(float(crackle * 1.2 + boom), 6000)));
    }
    return Finish(b, 0.85f);
}

Buffer BlackBallError() {
    Buffer b(0.36);
    for (double t = 0; t < b.seconds(); t += 1.0 / RATE) {
        double pulse = Envelope(t, 0.005, 0.05) + Envelope(t - 0.15, 0.005, 0.07);
        // Two pulses, the second 0.15 s after the first and a little longer.
        double buzz = std::tanh(3 * (std::sin(2 * PI * 110 * t) + std::sin(2 * PI * 116.5 * t)));
        b.Add(t, float(buzz * pulse * 0.4));
    }
    return Finish(b, 0.6f);
}

Buffer Crack(int variation) {
    Buffer b(0.25);
    Noise n(40 + variation);
    LowPass lp;
    for (double t = 0; t < b.seconds(); t += 1.0 / RATE) {
        float raw = n.Next();
        // Taking the low-passed signal away from the same raw sample leaves the high part, so the
        // sample is drawn once and kept.
        double high = raw - lp.Step(raw, 1500 + 500 * variation);
        double snap = high * (Envelope(t, 0.0005, 0.012) + 0.5 * Envelope(t - 0.03 - 0.01 * variation, 0.0005, 0.01));
        b.Add(t, float(snap + 0.3 * std::sin(2 * PI * 400 * t) * Envelope(t, 0.001, 0.02)));
    }
    return Finish(b, 0.75f);
}

Buffer Shatter(int variation) {
    Buffer b(1.0);
    Noise n(60 + variation);
    LowPass lp;
    for (double t = 0; t < 0.5; t += 1.0 / RATE) {
        float raw = n.Next();
        b.Add(t, float((raw - lp.Step(raw, 3000)) * Envelope(t, 0.001, 0.08) * 0.8));
    }
    for (int i = 0; i < 38; ++i) {
        // Squaring crowds the shards towards the start: a draw halfway through the range gives
        // 0.135 s, not 0.26 s.
        double start = 0.01 + 0.5 * std::pow((n.Next() + 1) / 2, 2);
        Bell(b, start, 2500 + 2500 * (n.Next() + 1), 0.25, 0.15f, 0.3);
    }
    return Finish(b, 0.8f);
}

Buffer Gold() {
    Buffer b(1.0);
    Bell(b, 0, Hz(83), 0.9, 0.5f, 0.7);
    Bell(b, 0.07, Hz(88), 0.9, 0.5f, 0.7);
    return Finish(b);
}

Buffer Gem() {
    Buffer b(1.3);
    int notes[] = {91, 96, 100, 103};
    for (int i = 0; i < 4; ++i) Bell(b, i * 0.05, Hz(notes[i]), 1.0, 0.35f, 0.9);
    Noise n(21);
    for (int i = 0; i < 24; ++i) Bell(b, 0.2 + 0.03 * i, 4000 + 1500 * (n.Next() + 1), 0.1, 0.05f, 0.2);
    return Finish(b);
}

// The argument indexes the notes directly, so it must be 0, 1 or 2.
Buffer GoldBallPop(int which) {
    Buffer b(0.7);
    int notes[] = {84, 88, 91};
    Noise n(5);
    for (double t = 0; t < 0.03; t += 1.0 / RATE) b.Add(t, float(n.Next() * Envelope(t, 0.001, 0.008) * 0.4));
    Bell(b, 0.01, Hz(notes[which]), 0.6, 0.6f, 0.6);
    return Finish(b);
}

Buffer Shimmer() {
    Buffer b(1.6);
    Noise n(9);
    for (int i = 0; i < 60; ++i) {
        double start = i * 0.018;
        // Over the 60 notes the centre pitch climbs from 1500 to 5040 Hz while the gain falls to
        // about a quarter.
        Bell(b, start, 1500 + i * 60 + 300 * n.Next(), 0.4, 0.12f * float(1 - i / 80.0), 0.4);
    }
    return Finish(b, 0.7f);
}

// The menu music: a slow, calm progression (Cmaj9, Am7, Fmaj7, G6sus) as a warm pad, with a
// soft plucked arpeggio and an echo. Everything is written round a circle, so the loop has no
// seam.
Buffer Music() {
    const double beat = 60.0 / 76;
    const int bars = 8;
    Buffer b(bars * 4 * beat);
    const int chords[4][5] = {{48, 55, 64, 67, 74}, {45, 52, 60, 67, 72}, {41, 48, 57, 64, 69}, {43, 50, 59, 62, 69}};
    for (int bar = 0; bar < bars; ++bar) {
        const int* chord = chords[(bar / 2) % 4];
        double start = bar * 4 * beat;
        // A chord lasts two bars, so its pad is started only on the even ones.
        if (bar % 2 == 0)
            for (int k = 0; k < 5; ++k) {
                double f = Hz(chord[k]);
                // Eight beats plus 1.5 s, so the pad fades out under the next chord, and the last
                // one under the first.
                double len = 8 * beat + 1.5;
                for (double t = 0; t < len; t += 1.0 / RATE) {
                    double env = std::min(1.0, t / 1.2) * std::min(1.0, std::max(0.0, (len - t) / 1.8));
                    double v = std::sin(2 * PI * f * t + 0.3 * std::sin(2 * PI * 0.2 * t)) + 0.25 * std::sin(2 * PI * 2 * f * t);
                    b.Add(start + t, float(v * env * 0.05), true);
                }
            }
        const int pattern[8] = {0, 2, 3, 4, 3, 2, 1, 2};
        for (int step = 0; step < 8; ++step) {
            double t0 = start + step * beat / 2;
            int note = chord[pattern[step]] + 12;
            float gain = step == 0 ? 0.22f : 0.15f;
            Bell(b, t0, Hz(note), 1.6, gain, 0.35, true);
            // Three quarters of a beat is one and a half steps, so the echo falls between the
            // plucked notes.
            Bell(b, t0 + 3 * beat / 4, Hz(note), 1.6, gain * 0.35f, 0.25, true);  // the echo
        }
    }
    // Finish is not used here, as its edge fades would leave a dip where the loop joins.
    b.Normalize(0.7f);
    return b;
}

}  // namespace

std::vector<Clip> MakeAllClips() {
    std::vector<Clip> clips;
    clips.push_back({"click", Click()});
    clips.push_back({"play", Play()});
    clips.push_back({"back", Back()});
    clips.push_back({"win", Win()});
    clips.push_back({"toggle", Toggle()});
    for (int i = 1; i <= 9; ++i) clips.push_back({"ball-move-" + std::to_string(i), BallMove(i)});
    clips.push_back({"goal-flash", GoalFlash()});
    clips.push_back({"explosion", Explosion()});
    clips.push_back({"black-ball-error", BlackBallError()});
    for (int i = 1; i <= 3; ++i) clips.push_back({"crack-" + std::to_string(i), Crack(i)});
    for (int i = 1; i <= 2; ++i) clips.push_back({"shatter-" + std::to_string(i), Shatter(i)});
    clips.push_back({"gold", Gold()});
    clips.push_back({"gem", Gem()});
    // The index counts from 0 for the note table, while the name counts from 1.
    for (int i = 0; i < 3; ++i) clips.push_back({"gold-ball-" + std::to_string(i + 1), GoldBallPop(i)});
    clips.push_back({"shimmer", Shimmer()});
    clips.push_back({"music", Music()});
    return clips;
}

}  // namespace pb::synth
