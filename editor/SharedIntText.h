// A label that shows a shared integer as it changes: the moves of a trial in the editor.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class Label;
struct SharedInt;

class SharedIntText : public Component<SharedIntText> {
public:
    SharedInt* value = nullptr;
    Label* label = nullptr;  // the label on the same object when not set
    void Start() override;
    void Update() override;
};

}  // namespace pb
