// Fits the 2D camera to the device: the 640 x 960 design stays whole on screen, filling the
// width on tall screens and the height on wide ones.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class Camera;

class CameraAspectRatioFixer : public Component<CameraAspectRatioFixer> {
public:
    Camera* tkCamera = nullptr;  // the camera on this object when not set
    float ratio = 0;
    float suggestedZoomFactor = 1;
    float screenWidth = 0;
    float screenHeight = 0;

    void Awake() override { Fix(); }
    void Update() override { Fix(); }
    void Fix();
};

}  // namespace pb
