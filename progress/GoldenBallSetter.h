// The gold ball beside the selected level: shown once the level has been won.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

struct SharedLevelIndex;
struct SharedLevelList;

class GoldenBallSetter : public Component<GoldenBallSetter> {
public:
    SharedLevelList* levelList = nullptr;
    SharedLevelIndex* levelNumber = nullptr;
    void Update() override;
};

}  // namespace pb
