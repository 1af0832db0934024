/*
 * Finds the nearest collider under a screen point. The camera turns the point into a world
 * position, each candidate shape is asked whether it contains that x and y, and depth is compared
 * by the objects' z alone, so a collider acts as a flat shape facing the ray.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"

namespace pb {

bool CircleCollider::ContainsWorld(Vec2 world) const {
    Vec3 s = gameObject()->LossyScale();
    // The larger axis scale counts, by size only: radius 40 under a scale of (2, -3) reaches 120.
    float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    Vec2 c = gameObject()->TransformPoint({offset, 0}).xy();
    return (world - c).Length() <= r;
}

bool BoxCollider::ContainsWorld(Vec2 world) const {
    // In local space the box is upright, so rotation and scale need no handling here; the edges
    // count as inside.
    Vec3 local = gameObject()->InverseTransformPoint({world, 0});
    return std::fabs(local.x - offset.x) <= size.x / 2 && std::fabs(local.y - offset.y) <= size.y / 2;
}

std::optional<RaycastHit> Physics::Raycast(Vec2 screenPoint, float maxDistance) {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    float cameraZ = camera->gameObject()->Position().z;
    Vec3 point = camera->ScreenToWorld(screenPoint);
    std::optional<RaycastHit> best;
    for (auto& o : Engine::Current().Objects()) {
        if (!o->Has(uint8_t(Kind::Collider)) || o->IsTemplate() || o->IsMarkedForDestruction() || !o->ActiveInHierarchy())
            continue;
        for (auto& c : o->Components()) {
            if (!c->Is(Kind::Collider)) continue;
            auto* collider = static_cast<Collider*>(c.get());
            if (!collider->enabled() || !collider->ContainsWorld(point.xy())) continue;
            float z = o->Position().z;
            float distance = z - cameraZ;
            if (distance < 0 || distance > maxDistance) continue;
            // On equal distances the collider found first stays the hit.
            if (!best || distance < best->distance)
                best = RaycastHit{o.get(), collider, o->tag, {point.x, point.y, z}, distance};
        }
    }
    return best;
}

}  // namespace pb
