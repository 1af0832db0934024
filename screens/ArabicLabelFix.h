// Prepares a right-to-left label for drawing: when it starts, its text is replaced by what the
// text shaper makes of it (Platform().textShaper): letters in their joined forms, in the order
// they are drawn from left to right. With no shaper installed the text stays as it is.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class Label;

class ArabicLabelFix : public Component<ArabicLabelFix> {
public:
    Label* label = nullptr;  // taken from this object when it starts

    void Start() override;
};

}  // namespace pb
