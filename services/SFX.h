// The interface sound effects, by the number buttons and dialogs store for them.
#pragma once

#include <cstdint>

namespace pb {

enum class SFX : int32_t { Click = 0, Play = 1, Back = 2, Win = 3, Toggle = 4 };

}  // namespace pb
