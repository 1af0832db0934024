/*
 * Sizes the view to the window: one part sets the camera's zoom from the canvas scale, the other
 * centres a sprite on the camera, keeping its own depth.
 */
#include "app/FitCamera.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/UI.h"

namespace pb {

void FitCamera::Fit() {
    if (auto* camera = GetComponent<Camera>()) camera->zoom = Canvas::ScaleFactor() * designZoom;
}

void CoverView::LateUpdate() {
    auto* sprite = GetComponent<SpriteRenderer>();
    Camera* camera = Camera::main();
    if (!sprite || !camera) return;
    Vec2 view = camera->ViewSize();
    // Cover, keeping the picture's own proportions (640 x 960).
    float scale = std::max(view.x / 640.f, view.y / 960.f);
    // A 1280 x 960 view gives scale 2 and a 1282 x 1922 sprite.
    sprite->size = {640 * scale + 2, 960 * scale + 2};
    Vec3 c = camera->gameObject()->Position();
    gameObject()->SetPosition({c.x, c.y, gameObject()->Position().z});
}

}  // namespace pb
