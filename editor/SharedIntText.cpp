/*
 * Copies a shared integer into a label every frame, doing nothing while either is missing.
 */
#include "editor/SharedIntText.h"

#include <string>

#include "engine/Graphics.h"
#include "layout/GameEvent.h"

namespace pb {

void SharedIntText::Start() {
    if (!label) label = GetComponent<Label>();
}

void SharedIntText::Update() {
    if (label && value) label->text = std::to_string(value->Value);
}

}  // namespace pb
