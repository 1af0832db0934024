/*
 * Runs three steps in order: place the element against its edge, correct for screens wider than
 * 2:3, then move it under its new parent. Without a main camera none of them happens, the
 * reparenting included.
 */
#include "screens/AlignObject.h"

#include <cmath>

#include "engine/Camera.h"

namespace pb {

Routine AlignObject::DELAYITHAHAHA() {
    Camera* camera = Camera::main();
    if (!camera) co_return;
    GameObject* self = gameObject();
    Vec2 screen = camera->TargetResolution();
    float w = screen.x, h = screen.y;

    Vec3 p = self->Position();
    switch (alignSide) {
        case AlignSide::Up: p.y = camera->ScreenToWorld({w, h}).y + paddingY; break;
        case AlignSide::Down: p.y = camera->ScreenToWorld({0, 0}).y + paddingY; break;
        case AlignSide::Left: p.x = camera->ScreenToWorld({0, 0}).x; break;
        case AlignSide::Right: p.x = camera->ScreenToWorld({w, h}).x; break;
        case AlignSide::HorizontalCenter: break;
    }
    self->SetPosition(p);

    float a = h / w;
    // How much wider than 2:3 the screen is. At 768 x 1024, a is 1.333 and c is 1.125, so slot 1
    // shifts by 0.125 * 640 = 80 units and slot 0 stays put.
    float c = 960.f / (a * 640.f);
    // The two thresholds differ on purpose: a screen a hair wider than 2:3 is centred but not
    // stretched.
    if (a < 1.49f && alignSide == AlignSide::HorizontalCenter) {
        Vec3 world = self->Position();
        world.x = std::trunc(self->localPosition.x + (c - 1) * float(itemIndex) * 640.f);
        self->SetPosition(world);
    }
    if (fitType == FitType::Width && a < 1.5f) {
        self->localScale = {c, c, self->localScale.z};
        self->localPosition.x += (c - 1) * float(itemIndex) * 640.f;
    }
    // Local x ends at 0 here, whatever x the steps above gave.
    if (parentToBe) {
        co_await WaitForSeconds(0.1);
        self->SetParent(parentToBe);
        self->localPosition.x = 0;
    }
}

}  // namespace pb
