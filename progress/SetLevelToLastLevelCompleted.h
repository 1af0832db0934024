// Points a shared index at the first level not yet won, when the screen opens.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

struct SharedInt;

class SetLevelToLastLevelCompleted : public Component<SetLevelToLastLevelCompleted> {
public:
    SharedInt* lastLevelCompleted = nullptr;  // set with the screen
    void Start() override;
};

}  // namespace pb
