// The gem beside the selected level: shown once it has been won within its best move count.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

struct SharedLevelIndex;
struct SharedLevelList;

class GemSetter : public Component<GemSetter> {
public:
    SharedLevelList* levelList = nullptr;
    SharedLevelIndex* levelNumber = nullptr;
    void Update() override;
};

}  // namespace pb
