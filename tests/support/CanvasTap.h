// A tap on the interface as a finger makes it: pressed at a canvas point for one frame, then
// lifted for the next.
#pragma once

#include "engine/Engine.h"
#include "engine/UI.h"
#include "platform/headless/HeadlessPlatform.h"

namespace pb::test {

inline void TapCanvas(HeadlessPlatform& platform, Engine& engine, Vec2 canvasPoint) {
    Vec2 at = Canvas::CanvasToScreen(canvasPoint);
    platform.input.PointerDown(at);
    engine.Frame();
    platform.input.PointerUp(at);
    engine.Frame();
}

}  // namespace pb::test
