/*
 * Uses the graphic on its own object only when the layout set none.
 */
#include "screens/FollowColor.h"

#include "engine/Graphics.h"

namespace pb {

void FollowColor::Start() {
    if (!thisGraphic) thisGraphic = GetComponent<Graphic>();
}

void FollowColor::LateUpdate() {
    if (lookAt && thisGraphic) thisGraphic->color = lookAt->color;
}

}  // namespace pb
