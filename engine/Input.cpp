/*
 * Answers the game's input questions from the InputState of the running engine, so an engine must
 * be current whenever these are called. They only read that state, except SetTextInput, which
 * changes it. A button number other than 0 or 1 reads as not pressed, or as a default position,
 * instead of indexing past the two-element arrays.
 */
#include "engine/Input.h"

#include "engine/Engine.h"
#include "engine/detail/Draw.h"
#include "platform/Platform.h"

namespace pb {

static InputState& State() { return Engine::Current().input(); }

bool Input::GetMouseButton(int b) { return b >= 0 && b < 2 && State().held[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 2 && State().pressed[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 2 && State().released[b]; }
Vec2 Input::mousePosition() { return State().position; }
Vec2 Input::GetMouseButtonDownPosition(int b) { return b >= 0 && b < 2 ? State().pressPosition[b] : Vec2(); }
Vec2 Input::GetMouseButtonUpPosition(int b) { return b >= 0 && b < 2 ? State().releasePosition[b] : Vec2(); }
const std::vector<PointerEdge>& Input::GetPointerEdges() { return State().edges; }
bool Input::GetKey(Key k) { return State().keysHeld.count(k) > 0; }
bool Input::GetKeyDown(Key k) { return State().keysDown.count(k) > 0; }
bool Input::GetKeyUp(Key k) { return State().keysUp.count(k) > 0; }
bool Input::GetKeyDownWithShift(Key k) { return State().keysDownWithShift.count(k) > 0; }
const std::string& Input::inputString() { return State().text; }
bool Input::IsTextInputActive() { return State().textInput; }

// The flag is kept even when the platform has no input source, so shortcuts still give way to
// typing.
void Input::SetTextInput(bool on) {
    State().textInput = on;
    if (auto* source = Platform().input) source->SetTextInput(on);
}
bool Input::IsPointerOverUI() { return State().overUI; }
// Looks up the interface afresh at the given point, while the version without an argument returns
// the stored flag.
bool Input::IsPointerOverUI(Vec2 screen) { return detail::TopInterfaceElementAt(Engine::Current(), screen) != nullptr; }

}  // namespace pb
