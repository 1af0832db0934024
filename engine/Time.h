// Game time of the running engine. Scaled time stops while timeScale is 0 (a paused game);
// unscaled time always runs. Inside FixedUpdate, deltaTime is the physics step.
#pragma once

#include <cstdint>

namespace pb {

class Time {
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    static double time();
    static float deltaTime();
    static double unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
};

}  // namespace pb
