/*
 * Opens the editor screens, going through the screen manager when there is one and straight to the
 * engine otherwise.
 */
#include "editor/LoadEditor.h"

#include "engine/Engine.h"
#include "layout/ScreenNames.h"
#include "level/RunTimeValues.h"
#include "platform/Platform.h"
#include "platform/UsageStatistics.h"
#include "play/GameController.h"
#include "screens/ScreenManager.h"

namespace pb {

namespace {

void Open(ScreenName screen) {
    if (ScreenManager* manager = ScreenManager::Instance())
        manager->LoadScene(screen);
    else
        Engine::Current().LoadScreen(screen);
}

}  // namespace

void LoadEditor::LevelEditor() { Open(ScreenNames::LEVEL_EDITOR); }

void LoadLevelInEditor::LoadInEditor() {
    if (auto* usage = Platform().usage) usage->CustomEvent("click_edit_in_level_editor");
    ScreenManager::DisableBackButton = false;
    // The level is handed over before the screen is opened, so it is in place when the editor
    // starts. Without a level, the earlier value stays.
    if (gameController && gameController->levelInfo) RunTimeValues::levelToEditFromGameplay = gameController->levelInfo;
    Open(ScreenNames::LEVEL_EDITOR_NEW);
}

}  // namespace pb
