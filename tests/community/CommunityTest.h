// The game's cloud controller in a headless engine, on the real cloud client, against a real
// community server: a preference store on a real SQLite file in the test's data folder.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "app/CommunityServices.h"
#include "community/CloudInitializer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "tests/server/BackendTest.h"
#include "tests/support/RunUntilReal.h"

namespace pb::test {

class CommunityTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) return;
        platform = std::make_unique<HeadlessPlatform>();
        preferences = InstallPreferenceStore(*platform->files);
        CloudInitializer::ResetLists();
        CloudInitializer::newLevelsCount = 0;
    }
    void TearDown() override {
        // The engine first: the controller cuts its way back to the main loop as it goes, and
        // then the cloud worker stops.
        engine.reset();
        services.reset();
        preferences.reset();
        platform.reset();
        BackendTest::TearDown();
    }

    // Starts the cloud services on the test server (or embedded when `embedded`) and the engine.
    void StartGame(bool embedded = false) {
        if (!embedded) platform->settings.Set("community_server_url", server->BaseUrl());
        services = CommunityServices::Start(*platform->files, platform->settings);
        ASSERT_TRUE(services);
        engine = std::make_unique<Engine>();
    }

    // The controller on a kept object, as the first screen makes it.
    CloudInitializer* MakeController(GameObject* noticeTemplate = nullptr) {
        auto* object = GameObject::Create("Cloud");
        auto* controller = object->AddComponent<CloudInitializer>();
        controller->newLevelsCountTemplate = noticeTemplate;
        return controller;
    }

    // Frames until the condition holds, the server answering in real time (tests/support/RunUntilReal.h).
    bool RunUntilReal(const std::function<bool()>& condition, double seconds = 30) {
        return test::RunUntilReal(*engine, condition, seconds);
    }

    bool ListsFetched() {
        return CloudInitializer::popularLevelsFetched && CloudInitializer::recentLevelsFetched &&
               CloudInitializer::myLevelsFetched;
    }

    // The player of this device, made on the server beforehand so the test can publish as it.
    Account KeepAccountOnDevice() {
        Account account = server->SignInAnonymously();
        nlohmann::json file = {{"uid", account.uid}, {"token", account.token}};
        EXPECT_TRUE(Files::WriteFileAtomically(platform->files->DataPath("CloudAccount.json"), file.dump()));
        return account;
    }

    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<SqlitePreferenceStore> preferences;
    std::unique_ptr<CommunityServices> services;
    std::unique_ptr<Engine> engine;
};

}  // namespace pb::test
