// Colliders and ray casts. A ray from a screen point goes through the camera into the scene
// along +z; it hits the colliders whose shape contains the point, nearest first.
#pragma once

#include <optional>
#include <string>

#include "engine/Behaviour.h"

namespace pb {

class Collider : public Behaviour {
public:
    Collider() { SetKind(Kind::Collider); }
    Vec2 offset;
    virtual bool ContainsWorld(Vec2 world) const = 0;
};

class CircleCollider : public Component<CircleCollider, Collider> {
public:
    float radius = 40;
    bool ContainsWorld(Vec2 world) const override;
};

class BoxCollider : public Component<BoxCollider, Collider> {
public:
    Vec2 size{80, 80};
    bool ContainsWorld(Vec2 world) const override;
};

struct RaycastHit {
    GameObject* object = nullptr;
    Collider* collider = nullptr;
    std::string tag;
    Vec3 point;
    float distance = 0;
};

class Physics {
public:
    // Nearest hit within maxDistance of the camera, or nothing.
    static std::optional<RaycastHit> Raycast(Vec2 screenPoint, float maxDistance = 1e9f);
};

}  // namespace pb
