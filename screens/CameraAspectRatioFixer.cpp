#include "screens/CameraAspectRatioFixer.h"

#include "engine/Camera.h"

namespace pb {

void CameraAspectRatioFixer::Fix() {
    Camera* camera = tkCamera ? tkCamera : GetComponent<Camera>();
    if (!camera) return;
    Vec2 target = camera->TargetResolution();
    screenWidth = target.x;
    screenHeight = target.y;
    if (screenWidth <= 0 || screenHeight <= 0) return;
    ratio = screenHeight / screenWidth;
    suggestedZoomFactor = ratio > 1.5f ? screenWidth / 640.f : screenHeight / 960.f;
    // Our camera derives its projection from the zoom each frame; setting it is the rebuild.
    camera->zoom = suggestedZoomFactor;
}

}  // namespace pb
