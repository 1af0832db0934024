// The game's random numbers. Seedable, so every test and tool run is repeatable.
#pragma once

#include <cstdint>
#include <random>

namespace pb {

class Random {
public:
    explicit Random(uint64_t seed = 5489u) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // Whole number in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
    }
    // Number in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Number in [0, 1].
    float Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(gen_); }
    uint64_t Next() { return gen_(); }

private:
    std::mt19937_64 gen_;
};

}  // namespace pb
