/*
 * Writes the zero-based current level plus one, so level 0 reads "1".
 */
#include "progress/SetLevelNumber.h"

#include <string>

#include "engine/Graphics.h"
#include "level/RunTimeValues.h"

namespace pb {

void SetLevelNumber::Start() {
    if (auto* label = GetComponent<Label>()) label->text = std::to_string(RunTimeValues::currentLevel + 1);
}

}  // namespace pb
