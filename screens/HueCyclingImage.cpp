/*
 * Shares HueAt and FullHue with HueCycling, but writes its own alpha every frame, replacing any
 * opacity set on the image elsewhere.
 */
#include "screens/HueCyclingImage.h"

#include "engine/Graphics.h"
#include "engine/Time.h"
#include "screens/HueCycling.h"

namespace pb {

void HueCyclingImage::Start() { image = GetComponent<Graphic>(); }

void HueCyclingImage::Update() {
    if (!image) return;
    Color c = FullHue(HueAt(Time::time(), speed));
    c.a = alpha;
    image->color = c;
}

}  // namespace pb
