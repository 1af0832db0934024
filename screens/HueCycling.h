// Runs a light round the colour wheel: every frame its colour is the hue (elapsed time x speed)
// modulo 1, at full saturation and brightness. The light is the glow graphic on the same
// object; it keeps its own opacity, which is its strength.
#pragma once

#include "engine/Behaviour.h"
#include "platform/Types.h"

namespace pb {

class Graphic;

// The colour of a hue (0..1 round the wheel, red at 0) at full saturation and brightness.
Color FullHue(float hue);
// The hue a cycle at `speed` turns a second shows at game time `time`.
float HueAt(double time, float speed);

class HueCycling : public Component<HueCycling> {
public:
    Graphic* light = nullptr;  // taken from this object when it starts
    float speed = 0.1f;        // turns a second

    void Start() override;
    void Update() override;
};

}  // namespace pb
