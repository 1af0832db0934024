// The play mode a level is played in.
#pragma once

namespace pb {

enum class Mode { Normal = 0, Challenge = 1 };

}  // namespace pb
