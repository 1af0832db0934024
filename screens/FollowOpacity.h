// Copies only the opacity of one graphic into another every frame, after everything has
// moved; the written graphic keeps its own colour.
#pragma once

#include "screens/FollowColor.h"

namespace pb {

class FollowOpacity : public Component<FollowOpacity, FollowColor> {
public:
    void LateUpdate() override;
};

}  // namespace pb
