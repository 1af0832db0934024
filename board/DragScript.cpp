#include "board/DragScript.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "platform/Log.h"

namespace pb {

void DragScript::Start() {
    Camera* camera = Camera::main();
    if (!camera) return;
    float width = camera->TargetResolution().x;
    if (width <= 0) return;
    float worldWidth = camera->ScreenToWorld({width, 0}, 10).x - camera->ScreenToWorld({0, 0}, 10).x;
    Log::Info(std::to_string(worldWidth / width));
}

// The movement in pixels times the frame time, for a touch that began or moved this frame. Each
// press and release is taken where it happened, so a touch that begins, moves and ends between
// two frames still moves the object by its travel.
void DragScript::Update() {
    Vec2 delta;
    bool touched = false;
    for (const PointerEdge& edge : Input::GetPointerEdges()) {
        if (edge.button != 0) continue;
        if (edge.down) {
            touching_ = true;
            touched = true;
        } else if (touching_) {
            delta = delta + (edge.position - lastPointer_);
            touching_ = false;
        }
        lastPointer_ = edge.position;
    }
    if (Input::GetMouseButton(0)) {
        Vec2 pointer = Input::mousePosition();
        delta = delta + (pointer - lastPointer_);
        lastPointer_ = pointer;
        touching_ = true;
    }
    if (touched || !(delta == Vec2())) {
        Vec3 at = gameObject()->Position() + Vec3(delta * Time::deltaTime());
        gameObject()->SetPosition({at.x, at.y, 1});
    }
}

}  // namespace pb
