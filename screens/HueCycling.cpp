/*
 * Turns game time into a hue, then the hue into a colour, each frame.
 */
#include "screens/HueCycling.h"

#include <cmath>

#include "engine/Graphics.h"
#include "engine/Time.h"

namespace pb {

// Each sixth of the wheel moves one channel. Hue 0.25 gives h = 1.5, so sector 1 with f = 0.5:
// {0.5, 1, 0}.
Color FullHue(float hue) {
    float h = (hue - std::floor(hue)) * 6;
    int sector = int(h) % 6;
    float f = h - std::floor(h);
    switch (sector) {
        case 0: return {1, f, 0, 1};
        case 1: return {1 - f, 1, 0, 1};
        case 2: return {0, 1, f, 1};
        case 3: return {0, 1 - f, 1, 1};
        case 4: return {f, 0, 1, 1};
        default: return {1, 0, 1 - f, 1};
    }
}

float HueAt(double time, float speed) {
    // Whole turns are dropped in double, so a long running time costs the hue no precision.
    double turns = time * double(speed);
    return float(turns - std::floor(turns));
}

void HueCycling::Start() { light = GetComponent<Graphic>(); }

void HueCycling::Update() {
    if (!light) return;
    Color c = FullHue(HueAt(Time::time(), speed));
    c.a = light->color.a;
    light->color = c;
}

}  // namespace pb
