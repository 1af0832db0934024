// The game with its game services on a real community server: a test server (SQLite, the real
// catalogue feed for the scores' bound), the cloud client on it, a real preference store in a
// data folder of the test's, the real screens, and the right-to-left shaper.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/CommunityServices.h"
#include "app/Screens.h"
#include "community/CloudInitializer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "level/World.h"
#include "platform/Log.h"
#include "platform/fribidi/FribidiTextShaper.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "screens/AlphaTesterPopup.h"
#include "screens/ScreenManager.h"
#include "services/AdsSettings.h"
#include "social/GameCenterSingleton.h"
#include "social/GooglePlayGameServicesAndGameCenterStuff.h"
#include "tests/server/TestServer.h"
#include "tests/support/CanvasTap.h"
#include "tests/support/OneRowLevel.h"
#include "tests/support/RunUntilReal.h"

namespace pb::test {

inline std::string CatalogueFeed() { return std::string(PUSHBALL_SHARE_DIR) + "/Levels.feed.xml"; }

// One player's device: a data folder, the cloud client on the shared server and the game.
class Device {
public:
    // `dataDir` empty: a fresh folder, removed afterwards; given: the player's folder, kept.
    explicit Device(const std::string& serverUrl, std::filesystem::path dataDir = {}) : platform(std::move(dataDir)) {
        store = InstallPreferenceStore(*platform.files);
        Platform().textShaper = &shaper;
        platform.settings.Set("community_server_url", serverUrl);
        services = CommunityServices::Start(*platform.files, platform.settings);
        RunTimeValues::Reset();
        ScreenManager::popups.clear();
        ScreenManager::DisableBackButton = false;
        AdsSettings::Unload();
        SharedLevelIndex::Game().Value = 0;
        SharedLevelList::Game().levels = nullptr;
        World::Unload();
        engine = std::make_unique<Engine>();
        RegisterScreens();
        // The catalogue lives on as it does in the game; its list is a made-up one whose levels
        // are won with one push.
        GameObject::Create("World")->AddComponent<World>();
        World::Levels().clear();
        for (int i = 0; i < 40; ++i) World::Levels().push_back(OneRowLevel(i, 1 + i % 3));
        GameObject::Create("Cloud")->AddComponent<CloudInitializer>();
        GooglePlayGameServicesAndGameCenterStuff::Instance();
    }
    ~Device() {
        engine.reset();
        services.reset();
        World::Unload();
        SharedLevelList::Game().levels = nullptr;
        AdsSettings::Unload();
    }

    GooglePlayGameServicesAndGameCenterStuff& Front() { return *GooglePlayGameServicesAndGameCenterStuff::_instace; }

    // Frames until the condition holds, the server answering in real time (tests/support/RunUntilReal.h).
    bool RunUntilReal(const std::function<bool()>& condition, double seconds = 20) {
        return test::RunUntilReal(*engine, condition, seconds);
    }
    void Open(const std::string& screen, double settle = 1.0) {
        engine->LoadScreenNow(screen);
        engine->RunSeconds(settle);
    }
    void PressBack() {
        platform.input.KeyDown(Key::Back);
        engine->Frame();
        platform.input.KeyUp(Key::Back);
        engine->Frame();
    }
    void Tap(GameObject* o) { TapCanvas(platform, *engine, o->Position().xy()); }
    void Tap(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        Tap(o);
    }

    HeadlessPlatform platform;
    FribidiTextShaper shaper;
    std::unique_ptr<SqlitePreferenceStore> store;
    std::unique_ptr<CommunityServices> services;
    std::unique_ptr<Engine> engine;
};

}  // namespace pb::test
