// The recipes of every clip the game plays, by name.
#pragma once

#include <string>
#include <vector>

#include "tools/sounds/Synth.h"

namespace pb::synth {

struct Clip {
    std::string name;
    Buffer sound;
};

std::vector<Clip> MakeAllClips();

}  // namespace pb::synth
