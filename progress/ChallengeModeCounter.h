// "k/N": how many of the first N catalogue levels were won within their best move count.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class Label;

class ChallengeModeCounter : public Component<ChallengeModeCounter> {
public:
    Label* text = nullptr;
    int currentNumberOfLevels = 100;  // set with the screen
    void Start() override;
};

}  // namespace pb
