// Runs an image round the colour wheel as HueCycling does a light, shown at opacity `alpha`.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class Graphic;

class HueCyclingImage : public Component<HueCyclingImage> {
public:
    Graphic* image = nullptr;  // taken from this object when it starts
    float speed = 0.1f;        // turns a second
    float alpha = 1;

    void Start() override;
    void Update() override;
};

}  // namespace pb
