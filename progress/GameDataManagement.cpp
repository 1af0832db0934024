/*
 * Turns typed game data into entries of the preference store and back. Enciphered entries pass
 * through WriteEnciphered and ReadEnciphered, while the play totals and the community list are
 * plain entries that go straight to the store. Level results are integers keyed by checksum, and
 * the functions that take a catalogue index resolve it to that checksum first. SaveLevelData
 * decides whether a new result replaces the old one, so results should be written through it and
 * not through SaveInt. Each call asks the platform for the store again, and no values are cached
 * here.
 */
#include "progress/GameDataManagement.h"

#include <charconv>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>

#include "level/LevelInfo.h"
#include "level/RunTimeValues.h"
#include "level/World.h"
#include "platform/Cipher.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"

namespace pb {

namespace {

constexpr const char* NO_USER_ID = "User ID does not exist.";

// Accepts the text only if all of it is a number that fits Int: "12" gives 12, while "12a", " 12",
// "+12" and an empty text give nothing.
template <class Int>
std::optional<Int> ParseWhole(const std::string& text) {
    Int value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

PreferenceStore* Store() { return Platform().preferences; }

// The deciphered text of an enciphered entry, or nothing when it is missing or unreadable.
std::optional<std::string> ReadEnciphered(const std::string& name) {
    auto* store = Store();
    if (!store) return std::nullopt;
    // The entry is looked up by its enciphered name, so this relies on equal names giving equal
    // keys on every call.
    std::string key = Cipher::Encrypt(name);
    if (key.empty()) return std::nullopt;
    auto stored = store->FindString(key);
    // An empty stored text counts as missing and is not passed to Decrypt.
    if (!stored || stored->empty()) return std::nullopt;
    return Cipher::Decrypt(*stored);
}

void WriteEnciphered(const std::string& name, const std::string& value) {
    auto* store = Store();
    if (!store) return;
    std::string key = Cipher::Encrypt(name);
    if (key.empty()) return;
    store->SetString(key, Cipher::Encrypt(value));
    // Enciphered entries are flushed one by one as they are written; AddToPlain leaves its totals
    // unflushed.
    store->Flush();
}

int64_t LoadTicks(const char* name) {
    auto text = ReadEnciphered(name);
    auto value = text ? ParseWhole<int64_t>(*text) : std::nullopt;
    // A missing or malformed time reads as the current time, so a caller that measures from it
    // sees no time gone by.
    return value ? *value : GameDataManagement::NowTicks();
}

std::string PlainTotal(const char* name) { return std::to_string(Store() ? Store()->GetInt(name, 0) : 0); }

void AddToPlain(const char* name, int amount) {
    if (auto* store = Store()) store->SetInt(name, store->GetInt(name, 0) + amount);
}

}  // namespace

// Without a platform clock (some tools), the system's local time.
int64_t GameDataManagement::NowTicks() {
    if (Platform().clock) return Platform().clock->NowTicks();
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Nanoseconds divided by 100 give ticks, so one second is 10,000,000 of them.
    int64_t utcTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    // tm_gmtoff is the local offset from UTC in seconds, positive to the east and with daylight
    // saving included: at two hours ahead it adds 7200 seconds' worth of ticks.
    return TICKS_AT_UNIX_EPOCH + utcTicks + int64_t(local.tm_gmtoff) * TICKS_PER_SECOND;
}

void GameDataManagement::SaveString(const std::string& title, const std::string& content) {
    WriteEnciphered(title, content);
}

std::string GameDataManagement::LoadString(const std::string& title) {
    // The fallback is an ordinary string, so a caller has to compare against this text to tell a
    // missing entry from a stored one.
    return ReadEnciphered(title).value_or(NO_USER_ID);
}

void GameDataManagement::SaveInt(const std::string& key, int value) { WriteEnciphered(key, std::to_string(value)); }

int GameDataManagement::LoadInt(const std::string& key) { return LoadInt(key, 0); }

int GameDataManagement::LoadInt(const std::string& key, int valueOnError) {
    auto text = ReadEnciphered(key);
    auto value = text ? ParseWhole<int>(*text) : std::nullopt;
    return value.value_or(valueOnError);
}

void GameDataManagement::SaveLives(int lives) { SaveInt("Lives", lives); }
int GameDataManagement::LoadLives() { return LoadInt("Lives", 5); }

void GameDataManagement::SaveTime(int64_t time) {
    WriteEnciphered("Furthest Time", std::to_string(time));
    WriteEnciphered("Lives Time", std::to_string(time));
}

int64_t GameDataManagement::LoadTime() {
    auto text = ReadEnciphered("Lives Time");
    auto livesTime = text ? ParseWhole<int64_t>(*text) : std::nullopt;
    // Without a readable lives time the furthest time is not consulted at all.
    if (!livesTime) return GameDataManagement::NowTicks();
    // The later of the two wins: a lives time of 100 with a furthest time of 150 gives 150. An
    // unreadable furthest time counts as now.
    return std::max(*livesTime, LoadFurthestTime());
}

int64_t GameDataManagement::LoadFurthestTime() { return LoadTicks("Furthest Time"); }

void GameDataManagement::SaveStars(int stars) { SaveInt("Stars", stars); }
int GameDataManagement::LoadStars() { return LoadInt("Stars", 50); }
void GameDataManagement::SaveRouletteTickets(int tickets) { SaveInt("SaveRouletteTickets", tickets); }
int GameDataManagement::LoadRouletteTickets() { return LoadInt("SaveRouletteTickets", 0); }
void GameDataManagement::SaveDestoryer(int destroyers) { SaveInt("Destroyer", destroyers); }
int GameDataManagement::LoadDestroyer() { return LoadInt("Destroyer", 3); }
void GameDataManagement::SaveMoreTime(int count) { SaveInt("MoreTime", count); }
int GameDataManagement::LoadMoreTime() { return LoadInt("MoreTime", 3); }
void GameDataManagement::SaveMoreMoves(int count) { SaveInt("MoreMoves", count); }
int GameDataManagement::LoadMoreMoves() { return LoadInt("MoreMoves", 3); }
void GameDataManagement::SaveUndo(int count) { SaveInt("Undo Count", count); }
int GameDataManagement::LoadUndo() { return LoadInt("Undo Count", 10); }

// The in-memory flag is tested first and wins over a stored 0; without it, only a stored 1 means
// challenge mode.
bool GameDataManagement::ChallengeMode() { return RunTimeValues::tryChallengeMode || LoadInt("challengeMode") == 1; }
// Changes the stored choice only: while RunTimeValues::tryChallengeMode is set, the getter goes on
// answering true.
void GameDataManagement::ChallengeMode(bool on) { SaveInt("challengeMode", on ? 1 : 0); }

void GameDataManagement::SetRated(bool rated) { WriteEnciphered("Rated?", rated ? "Yes" : "No"); }
// Anything but an exact "Yes", a missing entry included, counts as not rated.
bool GameDataManagement::IsRated() { return ReadEnciphered("Rated?") == std::optional<std::string>("Yes"); }
void GameDataManagement::MarkFreeLivesAsRecieved() { WriteEnciphered("Free Lives", "Yes"); }
bool GameDataManagement::DidRecieveFreeLives() {
    return ReadEnciphered("Free Lives") == std::optional<std::string>("Yes");
}

void GameDataManagement::SaveLevelData(const std::string& levelChecksum, int score) {
    int stored = LoadLevelData(levelChecksum);
    // Fewer moves is better. A skip (-1) only fills an empty entry: it never replaces a win,
    // and a win replaces it, or a level skipped once could never be won again.
    bool skipOverResult = score == -1;
    // With 12 stored, a 10 replaces it but a 12 or 15 does not. With -1 stored this test is off,
    // so a win of any length gets through. With 0 stored the next line lets every result in.
    bool noBetterThanStored = stored != -1 && score >= stored;
    if (stored != 0 && (skipOverResult || noBetterThanStored)) return;
    SaveInt(levelChecksum, score);
}

int GameDataManagement::LoadLevelData(const std::string& levelChecksum) { return LoadInt(levelChecksum, 0); }

// Ignores its argument, unlike the overload that takes a LevelInfo and reads the stored result, so
// the argument's type decides which answer a caller gets.
bool GameDataManagement::IsLevelNormalModeComplete(int levelId) { return true; }
bool GameDataManagement::IsLevelLocked(int level) { return false; }

// 20000 gives three stars, 10000 two and 9999 one; no result (0) and a skip (-1) give none.
// LevelBoxScript counts its own stars and shows one for a skip, so a change here does not reach
// the map.
int GameDataManagement::ConvertScoreToStars(int score) {
    if (score > 19999) return 3;
    if (score > 9999) return 2;
    if (score > 1) return 1;
    return 0;
}

int GameDataManagement::LoadLevelScoreDataAsStars(const std::string& levelChecksum) {
    return ConvertScoreToStars(LoadLevelData(levelChecksum));
}

void GameDataManagement::ResetGameData() {
    if (auto* store = Store()) {
        store->DeleteAll();
        store->Flush();
    }
}

int GameDataManagement::GetCommunityLevelsCompleted() { return Store() ? Store()->GetInt("myList_count", 0) : 0; }

// Walks the plain entries communityLevel_0 up to the count. Each holds "checksum*moves", and that
// whole text is also the key of the player's result. For "abc*12", a stored result of 10 counts
// because 12 >= 10, and one of 15 does not. Entries that are missing or malformed are passed over.
int GameDataManagement::GetCommunityLevelsCompletedWithGems() {
    auto* store = Store();
    int count = store ? store->GetInt("myList_count", 0) : 0;
    int withinPar = 0;
    // With no store the count is 0, so the body, which uses the store unchecked, does not run.
    for (int i = 0; i < count; ++i) {
        auto composite = store->FindString("communityLevel_" + std::to_string(i));
        if (!composite) continue;
        // The first star is taken as the separator, so a checksum must not contain one: the rest
        // would not parse and the entry would be passed over.
        auto star = composite->find('*');
        if (star == std::string::npos) continue;
        auto par = ParseWhole<int>(composite->substr(star + 1));
        if (!par) continue;
        if (*par >= LoadLevelData(*composite)) ++withinPar;
    }
    return withinPar;
}

void GameDataManagement::AddToTotalPlaytime(int time) { AddToPlain("TotalPlaytime", time); }
void GameDataManagement::AddToRestarts(int restart) { AddToPlain("TotalRestarts", restart); }
void GameDataManagement::AddToWins(int win) { AddToPlain("TotalWins", win); }
void GameDataManagement::AddToMoves(int moves) { AddToPlain("TotalMoves", moves); }

std::string GameDataManagement::GetTotalPlaytime() {
    int seconds = Store() ? Store()->GetInt("TotalPlaytime", 0) : 0;
    char text[48];
    // 3725 seconds give "01:02:05". Hours do not wrap at 24 and widen when needed: 360000 seconds
    // give "100:00:00".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return text;
}

std::string GameDataManagement::GetTotalRestarts() { return PlainTotal("TotalRestarts"); }
std::string GameDataManagement::GetTotalWins() { return PlainTotal("TotalWins"); }
std::string GameDataManagement::GetTotalMoves() { return PlainTotal("TotalMoves"); }

}  // namespace pb

// --- operations on catalogue levels and records ---

namespace pb {

void GameDataManagement::SaveLevelData(int levelId, int score) {
    // at() throws std::out_of_range for an index outside the catalogue; a negative one becomes a
    // huge size_t and throws as well. LoadLevelData by index behaves the same.
    SaveLevelData(World::Levels().at(size_t(levelId)).checksum, score);
}

int GameDataManagement::LoadLevelData(int levelId) { return LoadLevelData(World::Levels().at(size_t(levelId)).checksum); }

bool GameDataManagement::IsLevelNormalModeComplete(const LevelInfo& levelInfo) {
    // Strictly above zero, so neither a missing result (0) nor a skip (-1) counts as a win.
    return LoadLevelData(levelInfo.checksum) > 0;
}

bool GameDataManagement::IsLevelNormalModeSkipped(int levelId) { return LoadLevelData(levelId) == -1; }

bool GameDataManagement::IsLevelChallengeModeComplete(const LevelInfo& levelInfo) {
    int result = LoadLevelData(levelInfo.checksum);
    // Both 0 and -1 are ruled out first because they would pass the comparison with the best
    // count. With a best count of 12, a result of 12 completes the challenge and 13 does not.
    return result != -1 && result != 0 && result <= levelInfo.moves;
}

int GameDataManagement::TotalLevelsScore() {
    int sum = 0;
    for (const auto& level : World::Levels()) sum += LoadLevelData(level.checksum);
    // Integer division drops the remainder: a sum of 250 gives 2.
    return sum / 100;
}

int GameDataManagement::TotalLevelStars() {
    int stars = 0;
    for (const auto& level : World::Levels()) stars += ConvertScoreToStars(LoadLevelData(level.checksum));
    return stars;
}

void GameDataManagement::CompleteAllLevels() {
    // 30000 lies in the three-star range, but SaveLevelData still applies its rule, so a level
    // already won in 12 moves keeps its 12.
    for (const auto& level : World::Levels()) SaveLevelData(level.checksum, 30000);
}

void GameDataManagement::CompleteRangeOfLevel(int fromLevel, int toLevel, int score) {
    // Level number 1 is index 0. A range that runs past the catalogue throws at the first bad
    // index, after the levels before it have been saved.
    for (int number = fromLevel; number <= toLevel; ++number) SaveLevelData(number - 1, score);
}

// Files a community win under "checksum*moves", so the same level with another best count is a
// separate record. A nonzero result under that key means the level is already on the list and only
// its result may change.
void GameDataManagement::SavePlayedCommunityLevelInfo(const LevelInfo& levelInfo, int movesUsed) {
    PreferenceStore* store = Store();
    if (!store) return;
    int count = store->GetInt("myList_count", 0);
    std::string composite = levelInfo.checksum + "*" + std::to_string(levelInfo.moves);
    int stored = LoadLevelData(composite);
    if (stored != 0) {
        // With 15 stored, a win in 12 saves 12; a win in 20 passes 15 on, which SaveLevelData
        // drops as no better.
        SaveLevelData(composite, std::min(movesUsed, stored));
        return;
    }
    // The count doubles as the next free index: with 3 on the list the new entry is
    // communityLevel_3. The count is raised last, once the entry and its result are written.
    store->SetString("communityLevel_" + std::to_string(count), composite);
    SaveLevelData(composite, movesUsed);
    store->SetInt("myList_count", count + 1);
}

}  // namespace pb
