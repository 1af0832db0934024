// A fresh install with the build's settings (its key enciphered the shipped "Levels"), a real
// SQLite preference store, the real web client and an engine that runs frames in real time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "level/World.h"
#include "platform/Log.h"
#include "platform/curl/CurlWebClient.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "progress/GameDataManagement.h"

namespace pb::test {

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = InstallPreferenceStore(*platform.files);
        Platform().web = &web;
        World::Unload();
        Log::Clear();
    }
    void TearDown() override {
        engine.reset();
        World::Unload();
    }

    // Creates the catalogue object as the first screen does.
    World* StartWorld() {
        if (!engine) engine = std::make_unique<Engine>();
        return GameObject::Create("World")->AddComponent<World>();
    }
    // Runs frames, a little real time apart, until the condition holds; false after 10 s.
    bool RunUntil(const std::function<bool()>& condition) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::optional<std::string> LocalFile() const { return platform.files->ReadData("Levels.xml"); }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& level : World::levels) titles.push_back(level.title);
        return titles;
    }

    HeadlessPlatform platform;
    std::unique_ptr<SqlitePreferenceStore> store;
    CurlWebClient web;
    std::unique_ptr<Engine> engine;
};

}  // namespace pb::test
