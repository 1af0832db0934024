// The level-number label of the map's flow: the number of the level being played, written once
// when its screen opens. It is the start screen's label under the name the map's screens use.
#pragma once

#include "progress/SetLevelNumber.h"

namespace pb {

using LevelNumber = SetLevelNumber;

}  // namespace pb
