// The saved game data: results, stars, lives, boosters, tickets, the play mode, community
// records and play statistics, all in the preference store (Platform().preferences). Most
// entries are enciphered, name and value, so they cannot be read or edited by hand; a few
// counters are plain. Every reader falls back to its default on any failure, so a damaged or
// hand-edited entry reads as if it were absent; nothing is reported.
//
// The run-time values screens hand to each other live in memory only, in level/RunTimeValues.h.
//
// A static service: no instance, no start-up. Main thread only. With no store installed (some
// tests), readers answer their defaults and writes go nowhere. Entries are enciphered with the
// game's cipher (platform/Cipher.h); without a usable key nothing enciphered is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pb {

class LevelInfo;

class GameDataManagement {
public:
    GameDataManagement() = delete;

    // --- generic enciphered entries ---
    static void SaveString(const std::string& title, const std::string& content);
    static std::string LoadString(const std::string& title);  // "User ID does not exist."
    static void SaveInt(const std::string& key, int value);
    static int LoadInt(const std::string& key);  // 0
    static int LoadInt(const std::string& key, int valueOnError);
    // The device's local clock in 100-nanosecond ticks since 0001-01-01: the clock every stored
    // clock value is counted on.
    static int64_t NowTicks();

    // --- typed entries ---
    static void SaveLives(int lives);
    static int LoadLives();  // 5
    // Writes "Furthest Time" then "Lives Time", each flushed.
    static void SaveTime(int64_t time);
    static int64_t LoadTime();
    static int64_t LoadFurthestTime();
    static void SaveStars(int stars);
    static int LoadStars();  // 50
    static void SaveRouletteTickets(int tickets);
    static int LoadRouletteTickets();  // 0
    static void SaveDestoryer(int destroyers);
    static int LoadDestroyer();  // 3
    static void SaveMoreTime(int count);
    static int LoadMoreTime();  // 3
    static void SaveMoreMoves(int count);
    static int LoadMoreMoves();  // 3
    static void SaveUndo(int count);
    static int LoadUndo();  // 10
    static bool ChallengeMode();  // RunTimeValues::tryChallengeMode, or the stored choice
    static void ChallengeMode(bool on);
    static void SetRated(bool rated);
    static bool IsRated();
    static void MarkFreeLivesAsRecieved();
    static bool DidRecieveFreeLives();

    // --- level results: fewest moves of a win, -1 skipped, 0 none; keyed by checksum ---
    static void SaveLevelData(const std::string& levelChecksum, int score);  // keeps the better
    static void SaveLevelData(int levelId, int score);  // catalogue index
    static int LoadLevelData(const std::string& levelChecksum);
    static int LoadLevelData(int levelId);
    static bool IsLevelNormalModeComplete(const LevelInfo& levelInfo);
    static bool IsLevelNormalModeComplete(int levelId);  // always true
    static bool IsLevelNormalModeSkipped(int levelId);
    static bool IsLevelChallengeModeComplete(const LevelInfo& levelInfo);
    static bool IsLevelLocked(int level);  // never
    static int ConvertScoreToStars(int score);
    static int LoadLevelScoreDataAsStars(const std::string& levelChecksum);
    static int TotalLevelsScore();
    static int TotalLevelStars();
    static void CompleteAllLevels();
    // Level numbers counted from 1, both ends included.
    static void CompleteRangeOfLevel(int fromLevel, int toLevel, int score);
    // Deletes every entry of the store, this class's and everyone else's.
    static void ResetGameData();

    // --- community levels and statistics ---
    static void SavePlayedCommunityLevelInfo(const LevelInfo& levelInfo, int movesUsed);
    static int GetCommunityLevelsCompleted();
    static int GetCommunityLevelsCompletedWithGems();
    static void AddToTotalPlaytime(int time);
    static void AddToRestarts(int restart);
    static void AddToWins(int win);
    static void AddToMoves(int moves);
    static std::string GetTotalPlaytime();  // "hh:mm:ss"
    static std::string GetTotalRestarts();
    static std::string GetTotalWins();
    static std::string GetTotalMoves();
};

}  // namespace pb
