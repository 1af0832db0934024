// A headless run with a fresh preference store and a few bare screens, each carrying a screen
// manager the way every real layout does, so screen changes, the cover and the back key run
// as in the game.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Screens.h"
#include "engine/UI.h"
#include "level/RunTimeValues.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/Log.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "progress/GameDataManagement.h"
#include "screens/ScreenManager.h"
#include "services/AdsSettings.h"

namespace pb::test {

// The manager object of every test screen: an interface root with the fade cover.
inline ScreenManager* AddScreenManager() {
    auto* root = GameObject::Create("Screen Manager");
    root->AddComponent<Canvas>()->sortingOrder = ScreenManager::SORTING_ORDER;
    auto* cover = GameObject::Create("Fade Cover", root);
    cover->AddComponent<UIElement>()->size = {640, 960};
    auto* manager = root->AddComponent<ScreenManager>();
    manager->background = cover->AddComponent<SpriteRenderer>("Background", Vec2{640, 960});
    return manager;
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = InstallPreferenceStore(*platform.files);
        RunTimeValues::Reset();
        ScreenManager::popups.clear();
        ScreenManager::DisableBackButton = false;
        AdsSettings::Unload();
        Log::Clear();
        for (const char* name : {"Levels", "Community Levels", "02 Gameplay", "Semi Gameplay", "02 Levels", "Other"})
            Screens::Register(name, [] { AddScreenManager(); });
    }
    void TearDown() override {
        ScreenManager::DisableBackButton = false;
        AdsSettings::Unload();
    }
    void Open(const std::string& screen) {
        engine.LoadScreenNow(screen);
        engine.RunFrames(30);  // the cover has cleared
    }
    void PressBack() {
        platform.input.KeyDown(Key::Back);
        engine.Frame();
        platform.input.KeyUp(Key::Back);
        engine.Frame();
    }
    ScreenManager& Manager() { return *ScreenManager::Instance(); }
    GameObject* Cover() { return Manager().background->gameObject(); }

    HeadlessPlatform platform;
    std::unique_ptr<SqlitePreferenceStore> store;
    Engine engine;
};

}  // namespace pb::test
