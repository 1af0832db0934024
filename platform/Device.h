// What the game was built for, where a piece of it differs by device.
#pragma once

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace pb {

#if defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
inline constexpr bool RUNS_ON_IOS = true;
#else
inline constexpr bool RUNS_ON_IOS = false;
#endif

}  // namespace pb
