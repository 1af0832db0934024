// Keeps a screen element where it belongs on any aspect ratio: against a screen edge, shifted
// into its slot of a row on screens wider than the 2:3 design, or widened to fit.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

enum class AlignSide : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, HorizontalCenter = 4 };
enum class FitType : int32_t { None = 0, Width = 1 };

class AlignObject : public Component<AlignObject> {
public:
    AlignSide alignSide = AlignSide::Up;
    FitType fitType = FitType::None;
    int itemIndex = 0;  // the element's slot in a horizontal row
    float paddingY = 0;
    float fitWidth = 0, fitHeight = 0;  // kept for the layouts; nothing reads them
    GameObject* parentToBe = nullptr;

    void Start() override { StartRoutine(DELAYITHAHAHA()); }
    // The alignment, run once when the element starts.
    Routine DELAYITHAHAHA();
};

}  // namespace pb
