// Keeps the 640 x 960 design fitted to the window with its aspect kept: the camera's zoom
// follows the window as it is resized, exactly as the interface canvas scales. A background
// sprite on the same object (if any) is stretched to cover the whole window, margins included.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class FitCamera : public Component<FitCamera> {
public:
    // Design units the camera shows across the narrower fit (1 = the whole design).
    float designZoom = 1;
    void Awake() override { Fit(); }
    void Update() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

// Stretches its sprite over the camera's whole view, so odd window shapes show no bare edge.
class CoverView : public Component<CoverView> {
public:
    void LateUpdate() override;
};

}  // namespace pb
