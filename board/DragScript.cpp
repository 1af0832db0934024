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

// The movement in pixels times the frame time, for a touch that began or moved this frame.
void DragScript::Update() {
    Vec2 pointer = Input::mousePosition();
    bool began = Input::GetMouseButtonDown(0);
    bool moved = Input::GetMouseButton(0) && !began && !(pointer == lastPointer_);
    if (began || moved) {
        Vec2 delta = began ? Vec2() : pointer - lastPointer_;
        Vec3 at = gameObject()->Position() + Vec3(delta * Time::deltaTime());
        gameObject()->SetPosition({at.x, at.y, 1});
    }
    lastPointer_ = pointer;
}

}  // namespace pb
