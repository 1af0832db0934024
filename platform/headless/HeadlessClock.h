// A clock for tests and tools: every frame lasts exactly frameTime (1/60 s unless told
// otherwise), and the device clock moves with it from a settable start.
#pragma once

#include "platform/Clock.h"

namespace pb {

class HeadlessClock : public Clock {
public:
    double frameTime = 1.0 / 60.0;
    // 2026-01-01 00:00 unless a test sets another start.
    int64_t ticks = TICKS_AT_UNIX_EPOCH + 1767225600LL * TICKS_PER_SECOND;

    double FrameDelta() override {
        ticks += int64_t(frameTime * double(TICKS_PER_SECOND));
        return frameTime;
    }
    int64_t NowTicks() override { return ticks; }
    void AdvanceSeconds(double seconds) { ticks += int64_t(seconds * double(TICKS_PER_SECOND)); }
};

}  // namespace pb
