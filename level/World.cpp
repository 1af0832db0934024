#include "level/World.h"

#include <stdexcept>

#include "level/LevelFeedReader.h"
#include "level/LevelInfo.h"
#include "platform/Cipher.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "platform/Web.h"

namespace pb {

World* World::Instance = nullptr;
std::vector<LevelInfo> World::levels;
bool World::loaded_ = false;

namespace {

constexpr const char* LOCAL_FILE = "Levels.xml";
constexpr const char* RESOURCE = "Levels";
constexpr const char* STAMP_ENTRY = "Last Updated";

std::string StoredStamp() {
    return Platform().preferences ? Platform().preferences->GetString(STAMP_ENTRY, "") : std::string();
}

}  // namespace

std::vector<LevelInfo>& World::Levels() {
    if (!loaded_) {
        loaded_ = true;
        levels.clear();
        LoadLocalCatalogue();
        if (Instance) Instance->StartRoutine(Instance->LoadLevels());
    }
    return levels;
}

std::optional<LevelInfo> World::FindLevel(const std::string& title) {
    for (const auto& level : Levels())
        if (level.title == title) return level;
    return std::nullopt;
}

int World::FindLevelID(const LevelInfo& info) { return FindLevelID(info.checksum); }

int World::FindLevelID(const std::string& checksum) {
    const auto& list = Levels();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].checksum == checksum) return int(i);
    return -1;
}

void World::Unload() {
    levels.clear();
    loaded_ = false;
}

void World::Awake() {
    if (!ClaimSingleInstance(Instance, this)) return;
    loaded_ = true;
    levels.clear();
    LoadLocalCatalogue();
    StartRoutine(LoadLevels());
}

void World::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void World::LoadLocalCatalogue() {
    try {
        LoadLevels(GetLocalLevels(), levels);
    } catch (const std::exception& e) {
        Log::Error("Problem with levels, must use internet connection to load the new levels.");
        Log::Error(e.what());
    }
}

std::string World::GetLocalLevels() {
    const Files* files = Platform().files;
    if (!files) throw std::runtime_error("no data folder");
    std::optional<std::string> text;
    if (files->DataExists(LOCAL_FILE)) {
        text = files->ReadData(LOCAL_FILE);
        if (!text) throw std::runtime_error(std::string("cannot read ") + LOCAL_FILE);
        Log::Info("Local Levels Loaded!");
    } else {
        Log::Info("Loading Resources Asset");
        text = files->ReadResource(RESOURCE);
        if (!text) throw std::runtime_error(std::string("the resource ") + RESOURCE + " is missing");
    }
    auto plain = Cipher::Decrypt(*text);
    if (!plain) throw std::runtime_error("the catalogue does not decipher");
    return *plain;
}

void World::LoadLevels(const std::string& text, std::vector<LevelInfo>& into) {
    std::string stored = StoredStamp();
    std::string stamp = LevelFeedReader::Read(text, into, MAXIMUM_LEVELS);
    Log::Info("LocalUpdated: " + stored + "\nCloudUpdated: " + stamp);
    // Only a feed that read to the end is kept: saving one that breaks halfway would leave the
    // next run starting from a broken catalogue. The stamp follows the file, so a failed save
    // is tried again with the next feed.
    if (!stamp.empty() && stamp != stored) {
        SaveLevelsLocally(text);
        if (auto* store = Platform().preferences) {
            store->SetString(STAMP_ENTRY, stamp);
            store->Flush();
        }
    }
}

void World::SaveLevelsLocally(const std::string& text) {
    const Files* files = Platform().files;
    if (!files) throw std::runtime_error("no data folder");
    Log::Info(files->DataPath(LOCAL_FILE).string());
    // Written through a temporary file and a rename: a crash mid-write keeps the old catalogue.
    if (!files->WriteData(LOCAL_FILE, Cipher::Encrypt(text)))
        throw std::runtime_error(std::string("cannot write ") + LOCAL_FILE);
}

Routine World::LoadLevels() {
    std::string url = Platform().settings ? Platform().settings->Get("levels_feed_url") : std::string();
    if (url.empty()) {
        Log::Error("No catalogue feed address (setting levels_feed_url); the levels are not refreshed.");
        co_return;
    }
    if (!Platform().web) {
        Log::Error("No web client; the levels are not refreshed.");
        co_return;
    }
    auto request = Platform().web->Get(url);
    auto answered = [request] { return request->IsDone(); };
    co_await WaitUntil(answered);
    const WebResult& result = request->Result();
    if (!result.error.empty()) {
        Log::Error(result.error);
        co_return;
    }
    Log::Info("Data fetched from the cloud!");
    // Read into a fresh list and swap it in whole: screens never see a half-filled list, and a
    // download that does not parse leaves the levels that were there.
    std::vector<LevelInfo> fresh;
    try {
        LoadLevels(result.body, fresh);
    } catch (const std::exception& e) {
        Log::Error(std::string("The downloaded catalogue could not be read; the levels stay as they were: ") +
                   e.what());
        co_return;
    }
    levels = std::move(fresh);
    Log::Info("Cloud data creation success!");
}

}  // namespace pb
