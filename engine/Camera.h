// The orthographic 2D camera. World units are design units: at zoom 1 one unit is one pixel of
// the 640 x 960 design; zoom is pixels per unit. The camera looks along +z from its object's
// position; objects with smaller z are nearer.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class Camera : public Component<Camera> {
public:
    Camera() { SetKind(Kind::Camera); }
    float zoom = 1;
    // A passing zoom on top of `zoom` (1: none), for effects such as the punch of a shattered
    // best count: what fits the camera to the window sets `zoom` each frame and leaves this be.
    float effectZoom = 1;
    // Pixels per world unit, both zooms together.
    float Scale() const { return zoom * effectZoom; }

    // The first enabled camera on an active object.
    static Camera* main();

    // The size of what the camera renders to, in pixels.
    Vec2 TargetResolution() const;
    Vec3 ScreenToWorld(Vec2 screen, float depth = 0) const;
    Vec2 WorldToScreen(Vec3 world) const;
    // The world units one screen covers.
    Vec2 ViewSize() const;
};

}  // namespace pb
