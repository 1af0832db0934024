// The game's real screens, headless: every screen registered as the program registers them,
// a fresh preference store, a small catalogue of made-up levels, and our own house adverts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Screens.h"
#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "level/World.h"
#include "play/GameController.h"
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
    // A finger drags what is at the screen point a cell and more to the right, and lifts.
    void PushRight(Vec2 from) {
        platform.input.PointerDown(from);
        engine.Frame();
        for (int i = 1; i <= 8; ++i) {
            platform.input.PointerMove(from + Vec2{12.f * i, 0});
            engine.Frame();
        }
        platform.input.PointerUp(from + Vec2{96, 0});
    }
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

// "02 Gameplay" entered from the start screen, with drags on the board's balls.
class PlayScreenTest : public FlowTest {
protected:
    // From the start screen, so the adverts are ready as they are for a player.
    void Play(int level) {
        Open("Levels");
        RunTimeValues::currentLevel = level;
        SharedLevelIndex::Game().Value = level;
        ScreenManager::Instance()->LoadScene(ScreenNames::GAMEPLAY);
        engine.RunSeconds(1);
        ASSERT_EQ(engine.CurrentScreen(), "02 Gameplay");
    }
    Vec2 CellOnScreen(int row, int column) {
        Grid* cell = LevelBuilder::Instance->levelGrids[row][column].get();
        return Camera::main()->WorldToScreen(cell->gameObject()->Position());
    }
    // A drag of 96 screen points along x (right for a positive sign), then the board settles.
    void DragAlong(Vec2 from, float sign) {
        platform.input.PointerDown(from);
        engine.Frame();
        for (int i = 1; i <= 8; ++i) {
            platform.input.PointerMove(from + Vec2{sign * 12.f * i, 0});
            engine.Frame();
        }
        platform.input.PointerUp(from + Vec2{sign * 96, 0});
        engine.RunSeconds(1.5);
    }
    void DragRight(Vec2 from) { DragAlong(from, 1); }
    // The made-up level's ball, on its row, one cell short of the goal: right wins, left does not.
    void Win(int level) {
        DragRight(CellOnScreen(level % 8, 4));
        ASSERT_TRUE(GameController::Instance->levelCleared);
    }
    void MissAMove(int level) { DragAlong(CellOnScreen(level % 8, 4), -1); }
};

}  // namespace pb::test
