/*
 * Reads one shared level by its checksum and starts it as a one-entry community list. Start
 * launches a single routine that waits twice, first for the store's answer and then for the start
 * screen, so the read can overlap the splash. A failure ends in ShowProblem; success fills the
 * shared list, index and run-time values before the gameplay screen loads. Both endings destroy
 * the object.
 */
#include "community/LevelLinkOpener.h"

#include <atomic>
#include <memory>

#include "community/CloudInitializer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "layout/ScreenNames.h"
#include "level/LevelLink.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "platform/CloudDatabase.h"
#include "platform/Log.h"
#include "screens/ModalPanel.h"
#include "screens/ScreenManager.h"

namespace pb {

std::vector<LevelInfo> LevelLinkOpener::linkedLevel;

// Keeping the root lets the object survive the change from splash to start screen while Open is
// still waiting.
void LevelLinkOpener::Awake() { GameObject::DontDestroyOnLoad(gameObject()->Root()); }

void LevelLinkOpener::Start() { StartRoutine(Open()); }

Routine LevelLinkOpener::Open() {
    // What the cloud store's worker hands over; the main loop reads it once `done` is set.
    struct Read {
        std::atomic<bool> done{false};
        ReadResult result;
    };
    // The callback holds its own shared pointer, so the record stays valid for a late answer even
    // if this routine has gone.
    auto read = std::make_shared<Read>();
    CloudDatabase* database = CloudDatabase::DefaultInstance();
    // A link is outside input: nothing but a checksum goes into a path of the store.
    bool isChecksum = IsLevelChecksum(checksum);
    // Both early failures set `done` themselves, so they pass the same two waits as a real read
    // and their dialog also appears on the start screen.
    if (!isChecksum) {
        read->result.error = "not a level checksum";
        read->done = true;
    } else if (!database) {
        read->result.error = "no cloud store";
        read->done = true;
    } else {
        database->GetReference("levels").Child(checksum).GetValueAsync([read](const ReadResult& result) {
            // The result is written before the flag: a main loop that sees `done` as true then
            // also sees the whole result.
            read->result = result;
            read->done = true;
        });
    }
    auto answered = [read] { return read->done.load(); };
    co_await WaitUntil(answered);
    // The splash hands over to the start screen, whose dialog and flow the level opens from.
    auto onStartScreen = [] { return Engine::Current().CurrentScreen() == ScreenNames::LEVELS && ScreenManager::Instance(); };
    co_await WaitUntil(onStartScreen);

    const ReadResult& result = read->result;
    if (result.status != TaskStatus::Completed) {
        Log::Error("The shared level " + checksum + " could not be read: " + result.error);
        // A malformed checksum can never match a level, so it reads as not found; a failed read
        // suggests trying again.
        ShowProblem(isChecksum ? NOT_LOADED_TEXT : NOT_FOUND_TEXT);
        co_return;
    }
    if (!result.snapshot.Exists()) {
        Log::Error("The shared level " + checksum + " is not in the community store");
        ShowProblem(NOT_FOUND_TEXT);
        co_return;
    }
    LevelInfo level;
    try {
        // Fills a local level, so an exception leaves the shared list and the run-time values
        // untouched.
        CloudInitializer::SetupLevel(result.snapshot, level);
    } catch (const std::exception& e) {
        Log::Error("The shared level " + checksum + " cannot be played: " + e.what());
        ShowProblem(NOT_LOADED_TEXT);
        co_return;
    }
    Log::Info("Opening the shared level " + checksum);
    // The game's list takes a pointer to this vector, so it is static and outlives the object
    // destroyed below; index 0 is its sole entry.
    linkedLevel = {level};
    SharedLevelList::Game().levels = &linkedLevel;
    SharedLevelIndex::Game().Value = 0;
    RunTimeValues::isCommunityLevels = true;
    RunTimeValues::currentLevel = 0;
    if (CloudInitializer::Instance) CloudInitializer::Instance->IncrementPlayCount(checksum);
    ScreenManager::Instance()->LoadScene(ScreenNames::GAMEPLAY);
    GameObject::Destroy(gameObject());
}

void LevelLinkOpener::ShowProblem(const char* text) {
    auto* panel = ModalPanel::Instance();
    if (panel) {
        ModalPanelDetails details;
        details.question = text;
        EventButtonDetails ok;
        ok.buttonTitle = "OK";
        ok.action = [] {
            if (auto* shown = ModalPanel::Instance()) shown->ClosePanel();
        };
        details.button1Details = ok;
        panel->NewChoice(details);
    }
    GameObject::Destroy(gameObject());
}

}  // namespace pb
