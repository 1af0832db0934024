// Drawing the scene and hit-testing the interface: both walk the objects in the same order.
#pragma once

#include "platform/Types.h"

namespace pb {
class Engine;
class UIElement;
namespace detail {

// The renderer's output size, or the design size when nothing draws.
Vec2 OutputSize();
void LayoutInterface(Engine& engine);
void DrawScene(Engine& engine);
const UIElement* TopInterfaceElementAt(Engine& engine, Vec2 screen);

}  // namespace detail
}  // namespace pb
