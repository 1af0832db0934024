/*
 * Finds the active camera and converts between output pixels and world units. Both conversions
 * measure from the centre of the output, where the camera's position falls, and undo each other in
 * x and y while Scale() is not zero.
 */
#include "engine/Camera.h"

#include "engine/Engine.h"
#include "engine/detail/Draw.h"

namespace pb {

Camera* Camera::main() {
    for (auto& o : Engine::Current().Objects()) {
        if (!o->Has(uint8_t(Kind::Camera)) || o->IsTemplate() || o->IsMarkedForDestruction() || !o->ActiveInHierarchy())
            continue;
        if (auto* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
    }
    return nullptr;
}

Vec2 Camera::TargetResolution() const { return detail::OutputSize(); }

Vec2 Camera::ViewSize() const { return TargetResolution() / Scale(); }

Vec3 Camera::ScreenToWorld(Vec2 screen, float depth) const {
    Vec3 p = gameObject()->Position();
    Vec2 half = TargetResolution() / 2;
    // At scale 2 on a 640-wide output, screen x 480 gives (480 - 320) / 2 = 80 units right of the
    // camera.
    return {p.x + (screen.x - half.x) / Scale(), p.y + (screen.y - half.y) / Scale(), depth};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    Vec3 p = gameObject()->Position();
    Vec2 half = TargetResolution() / 2;
    return {half.x + (world.x - p.x) * Scale(), half.y + (world.y - p.y) * Scale()};
}

}  // namespace pb
