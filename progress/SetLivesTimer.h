// A label of its own showing the time to the next life, as the screen's lives counter counts it.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class Label;

class SetLivesTimer : public Component<SetLivesTimer> {
public:
    void Start() override;
    void Update() override;
    void OnCloned(const CloneMap&) override { label_ = nullptr; }

private:
    Label* label_ = nullptr;
};

}  // namespace pb
