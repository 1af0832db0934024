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
bool World::localCopySound_ = false;

namespace {

constexpr const char* LOCAL_FILE = "Levels.xml";
constexpr const char* DAMAGED_FILE = "Levels.xml.damaged";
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
    localCopySound_ = false;
    const Files* files = Platform().files;
    if (files && files->DataExists(LOCAL_FILE)) {
        // A damaged copy gives way to the shipped levels: the player gets the levels of the
        // release rather than none until the next download.
        std::vector<LevelInfo> local;
        try {
            std::string text = GetLocalLevels();
            std::string stamp = LoadLevels(text, local);
            levels = std::move(local);
            localCopySound_ = true;
            KeepLocally(text, stamp);  // stamps it again if the stamp entry was lost
            return;
        } catch (const std::exception& e) {
            SetAsideDamagedCopy(e.what());
        }
    }
    try {
        std::string text = GetShippedLevels();
        KeepLocally(text, LoadLevels(text, levels));
    } catch (const std::exception& e) {
        Log::Error("Problem with levels, must use internet connection to load the new levels.");
        Log::Error(e.what());
    }
}

std::string World::GetLocalLevels() {
    auto text = Platform().files->ReadData(LOCAL_FILE);
    if (!text) throw std::runtime_error("it cannot be read");
    Log::Info("Local Levels Loaded!");
    auto plain = Cipher::Decrypt(*text);
    if (!plain) throw std::runtime_error("it does not decipher");
    return *plain;
}

std::string World::GetShippedLevels() {
    const Files* files = Platform().files;
    if (!files) throw std::runtime_error("no data folder");
    Log::Info("Loading Resources Asset");
    auto text = files->ReadResource(RESOURCE);
    if (!text) throw std::runtime_error(std::string("the resource ") + RESOURCE + " is missing");
    auto plain = Cipher::Decrypt(*text);
    if (!plain) throw std::runtime_error(std::string("the resource ") + RESOURCE + " does not decipher");
    return *plain;
}

void World::SetAsideDamagedCopy(const std::string& problem) {
    // Kept rather than deleted, so whoever looks into a bad run can see what the file held.
    bool moved = Platform().files->MoveData(LOCAL_FILE, DAMAGED_FILE);
    Log::Error(std::string(LOCAL_FILE) + " is damaged (" + problem + "); " +
               (moved ? std::string("it was moved to ") + DAMAGED_FILE : std::string("it could not be moved aside")) +
               " and the shipped levels are used.");
}

std::string World::LoadLevels(const std::string& text, std::vector<LevelInfo>& into) {
    std::string stored = StoredStamp();
    std::string stamp = LevelFeedReader::Read(text, into, MAXIMUM_LEVELS);
    Log::Info("LocalUpdated: " + stored + "\nCloudUpdated: " + stamp);
    return stamp;
}

void World::KeepLocally(const std::string& text, const std::string& stamp) {
    // Only a feed that read to the end comes here: saving one that breaks halfway would leave
    // the next run starting from a broken catalogue. The stamp follows the file, so a failed
    // save is tried again with the next feed, and a feed whose stamp is the stored one is
    // written again when the file it should be in is missing or damaged.
    if (stamp.empty() || (stamp == StoredStamp() && localCopySound_)) return;
    try {
        SaveLevelsLocally(text);
    } catch (const std::exception& e) {
        Log::Error(std::string("The levels could not be saved (") + e.what() + "); they are used for this run only.");
        return;
    }
    localCopySound_ = true;
    if (auto* store = Platform().preferences) {
        store->SetString(STAMP_ENTRY, stamp);
        store->Flush();
    }
}

void World::SaveLevelsLocally(const std::string& text) {
    const Files* files = Platform().files;
    if (!files) throw std::runtime_error("no data folder");
    Log::Info(files->DataPath(LOCAL_FILE).string());
    // Written through a temporary file and a rename: a crash mid-write keeps the old catalogue.
    if (!files->WriteData(LOCAL_FILE, Cipher::Encrypt(text)))
        throw std::runtime_error(std::string("cannot write ") + files->DataPath(LOCAL_FILE).string());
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
    std::string stamp;
    try {
        stamp = LoadLevels(result.body, fresh);
    } catch (const std::exception& e) {
        Log::Error(std::string("The downloaded catalogue could not be read; the levels stay as they were: ") +
                   e.what());
        co_return;
    }
    levels = std::move(fresh);
    KeepLocally(result.body, stamp);
    Log::Info("Cloud data creation success!");
}

}  // namespace pb
