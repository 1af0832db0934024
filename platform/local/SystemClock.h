// The real clock: frame time from the monotonic clock, device time from the local wall clock.
#pragma once

#include <chrono>

#include "platform/Clock.h"

namespace pb {

class SystemClock : public Clock {
public:
    double FrameDelta() override;
    int64_t NowTicks() override;

private:
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
};

}  // namespace pb
