// "k/N" of the normal mode, by level number.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class Label;

class NormalLevelsCompleted : public Component<NormalLevelsCompleted> {
public:
    Label* text = nullptr;
    int currentNumberOfLevels = 100;  // set with the screen
    void Start() override;
};

}  // namespace pb
