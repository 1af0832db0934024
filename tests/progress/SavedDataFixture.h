// A fresh install for each test: an empty private data folder, a real SQLite preference store
// in it, a known cipher key, the run-time values as a new program starts them, and a small
// catalogue of made-up levels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/LevelInfo.h"
#include "level/RunTimeValues.h"
#include "level/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "progress/GameDataManagement.h"

namespace pb::test {

inline constexpr const char* TEST_KEY = "12345678901234567890123456789012";

// A record with a grid of its own, so its checksum is its own.
inline LevelInfo MadeUpLevel(int n, int par) {
    LevelGrid grid = DefaultLevelGrid();
    grid[n / 8 % 8][n % 8] = 220;
    grid[7][7] = 300;
    LevelInfo level("Level " + std::to_string(n), grid);
    level.moves = par;
    return level;
}

class SavedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform.settings.Set("cipher_key", TEST_KEY);
        store = InstallPreferenceStore(*platform.files);
        RunTimeValues::Reset();
        Log::Clear();
        World::Unload();
        auto& levels = World::Levels();
        levels.clear();
        for (int i = 0; i < 5; ++i) levels.push_back(MadeUpLevel(i, 10 + i));
    }
    void TearDown() override { World::Unload(); }

    PreferenceStore& Store() { return *store; }

    HeadlessPlatform platform;
    std::unique_ptr<SqlitePreferenceStore> store;
};

}  // namespace pb::test
