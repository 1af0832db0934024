/*
 * Reads both community totals from the saved data once, at start, and writes each into its label
 * if that label is set.
 */
#include "progress/CommunityLevelsCompleted.h"

#include <string>

#include "engine/Graphics.h"
#include "progress/GameDataManagement.h"

namespace pb {

void CommunityLevelsCompleted::Start() {
    if (gold) gold->text = std::to_string(GameDataManagement::GetCommunityLevelsCompleted());
    if (gems) gems->text = std::to_string(GameDataManagement::GetCommunityLevelsCompletedWithGems());
}

}  // namespace pb
