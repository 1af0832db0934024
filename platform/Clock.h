// Time as the platform tells it: the length of each frame, and the device clock.
#pragma once

#include <cstdint>

namespace pb {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous call; the engine calls it once a frame.
    virtual double FrameDelta() = 0;
    // The device's local clock as 100-nanosecond ticks since 0001-01-01 00:00.
    virtual int64_t NowTicks() = 0;
};

// Ticks between 0001-01-01 and the Unix epoch.
inline constexpr int64_t TICKS_AT_UNIX_EPOCH = 621355968000000000LL;
inline constexpr int64_t TICKS_PER_SECOND = 10000000LL;

}  // namespace pb
