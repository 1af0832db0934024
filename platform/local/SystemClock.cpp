#include "platform/local/SystemClock.h"

#include <ctime>

namespace pb {

double SystemClock::FrameDelta() {
    auto now = std::chrono::steady_clock::now();
    double delta = started_ ? std::chrono::duration<double>(now - last_).count() : 0.0;
    last_ = now;
    started_ = true;
    return delta;
}

int64_t SystemClock::NowTicks() {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto sinceEpoch = duration_cast<microseconds>(now.time_since_epoch()).count();
    std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    // Device clocks on phones read local time; shift UTC by the zone's offset.
    int64_t offsetMicros = int64_t(local.tm_gmtoff) * 1000000;
    return TICKS_AT_UNIX_EPOCH + (sinceEpoch + offsetMicros) * 10;
}

}  // namespace pb
