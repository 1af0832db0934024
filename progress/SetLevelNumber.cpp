#include "progress/SetLevelNumber.h"

#include <string>

#include "engine/Graphics.h"
#include "progress/GameDataManagement.h"

namespace pb {

void SetLevelNumber::Start() {
    if (auto* label = GetComponent<Label>()) label->text = std::to_string(GameDataManagement::currentLevel + 1);
}

}  // namespace pb
