/*
 * Writes alpha alone; the inherited FollowColor::Start finds the graphic.
 */
#include "screens/FollowOpacity.h"

#include "engine/Graphics.h"

namespace pb {

void FollowOpacity::LateUpdate() {
    if (lookAt && thisGraphic) thisGraphic->color.a = lookAt->color.a;
}

}  // namespace pb
