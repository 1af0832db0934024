#include "screens/StartScreenScript.h"

#include "engine/Engine.h"
#include "layout/ScreenNames.h"
#include "level/LevelInfo.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/UsageStatistics.h"
#include "screens/ScreenManager.h"

namespace pb {

void StartScreenScript::Start() {
    bool community = Engine::Current().CurrentScreen() == ScreenNames::COMMUNITY_LEVELS;
    RunTimeValues::isCommunityLevels = community;
    if (auto* usage = Platform().usage) usage->CustomEvent(community ? "community_levels" : "levels");
}

void StartScreenScript::PlayLevelButton() {
    int index = levelNumber ? levelNumber->Value : 0;
    if (RunTimeValues::isCommunityLevels) {
        // A community play names a level of the list shown; anything else is refused.
        auto* list = levelList ? levelList->levels : nullptr;
        if (!list || index < 0 || index >= int(list->size())) {
            Log::Error("Index out of range: no community level " + std::to_string(index));
            return;
        }
        if (countPlay) countPlay((*list)[index].checksum);
    }
    RunTimeValues::currentLevel = index;
    if (auto* manager = ScreenManager::Instance()) manager->LoadScene(ScreenNames::GAMEPLAY);
}

void StartScreenScript::CreateButton() {
    if (auto* manager = ScreenManager::Instance()) manager->LoadScene(ScreenNames::LEVEL_EDITOR_NEW);
}

// The community flag is the community screen's to set when it opens (Start): set here, a
// refused or slow change would leave "Levels" playing and saving its levels as community ones.
void StartScreenScript::CommunityButton() {
    if (auto* manager = ScreenManager::Instance()) manager->LoadScene(ScreenNames::COMMUNITY_LEVELS);
}

}  // namespace pb
