// The game's real screens, headless: every screen registered as the program registers them,
// a fresh preference store, a small catalogue of made-up levels, and our own house adverts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Screens.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "level/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/Log.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "progress/GameDataManagement.h"
#include "screens/ScreenManager.h"
#include "services/AdsSettings.h"
#include "services/HouseAdverts.h"
#include "tests/support/CanvasTap.h"
#include "tests/support/OneRowLevel.h"

namespace pb::test {

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = InstallPreferenceStore(*platform.files);
        Platform().adverts = &adverts;
        RunTimeValues::Reset();
        ScreenManager::DisableBackButton = false;
        ScreenManager::popups.clear();
        AdsSettings::Unload();
        SharedLevelIndex::Game().Value = 0;
        SharedLevelList::Game().levels = nullptr;
        Log::Clear();
        World::Unload();
        // The catalogue lives on as it does in the game; its list is then the made-up one.
        GameObject::Create("World")->AddComponent<World>();
        auto& levels = World::Levels();
        levels.clear();
        for (int i = 0; i < 12; ++i) levels.push_back(OneRowLevel(i, 1 + i % 3));
        RegisterScreens();
    }
    void TearDown() override {
        AdsSettings::Unload();
        Platform().adverts = nullptr;
        SharedLevelList::Game().levels = nullptr;
        World::Unload();
    }
    void Open(const std::string& screen, double settle = 1.0) {
        engine.LoadScreenNow(screen);
        engine.RunSeconds(settle);
    }
    void Tap(GameObject* o) { test::TapCanvas(platform, engine, o->Position().xy()); }
    void PressBack() {
        platform.input.KeyDown(Key::Back);
        engine.Frame();
        platform.input.KeyUp(Key::Back);
        engine.Frame();
    }

    HeadlessPlatform platform;
    std::unique_ptr<SqlitePreferenceStore> store;
    HouseAdverts adverts{{"video", "rewardedVideo", "banner"}, HouseAdverts::Timing{0.2f, 1.0f, 2.0f}};
    Engine engine;
};

}  // namespace pb::test
