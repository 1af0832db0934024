// The community results: levels won, and levels won within their best move count.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class Label;

class CommunityLevelsCompleted : public Component<CommunityLevelsCompleted> {
public:
    Label* gold = nullptr;
    Label* gems = nullptr;
    void Start() override;
};

}  // namespace pb
