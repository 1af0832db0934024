// The saved-data store over a real SQLite preference store.
#include <gtest/gtest.h>

#include <functional>

#include "level/RunTimeValues.h"
#include "platform/Cipher.h"
#include "platform/Clock.h"
#include "tests/progress/SavedDataFixture.h"

namespace pb {
namespace {

using GDM = GameDataManagement;
using SavedData = test::SavedDataTest;

// The defaults come from the loaders, not from stored entries, so a changed default reaches every
// player who has not yet saved that value.
TEST_F(SavedData, FreshInstallAnswersTheDefaults) {
    EXPECT_EQ(GDM::LoadLives(), 5);
    EXPECT_EQ(GDM::LoadStars(), 50);
    EXPECT_EQ(GDM::LoadDestroyer(), 3);
    EXPECT_EQ(GDM::LoadMoreTime(), 3);
    EXPECT_EQ(GDM::LoadMoreMoves(), 3);
    EXPECT_EQ(GDM::LoadUndo(), 10);
    EXPECT_EQ(GDM::LoadRouletteTickets(), 0);
    EXPECT_FALSE(GDM::ChallengeMode());
    EXPECT_FALSE(GDM::IsRated());
    EXPECT_FALSE(GDM::DidRecieveFreeLives());
    // A missing text entry answers with this sentence and not with empty text, so callers cannot
    // test for emptiness to learn whether an entry exists.
    EXPECT_EQ(GDM::LoadString("UserID"), "User ID does not exist.");
    EXPECT_EQ(GDM::LoadInt("anything"), 0);
    EXPECT_EQ(GDM::LoadInt("anything", -9), -9);
    // A result of 0 means that the level has no result yet; wins are positive and a skip is -1.
    for (int i = 0; i < int(World::Levels().size()); ++i) EXPECT_EQ(GDM::LoadLevelData(i), 0);
    EXPECT_EQ(GDM::GetCommunityLevelsCompleted(), 0);
    EXPECT_EQ(GDM::GetCommunityLevelsCompletedWithGems(), 0);
    EXPECT_EQ(GDM::GetTotalPlaytime(), "00:00:00");
    EXPECT_EQ(GDM::GetTotalWins(), "0");
    // With no mark stored the answer is the present time, so no time appears to have passed. Both
    // readings come from the test's clock, which lets them be compared exactly.
    EXPECT_EQ(GDM::LoadTime(), platform.clock.NowTicks());
    // The run-time values as a new program starts them.
    EXPECT_EQ(RunTimeValues::currentLevel, 0);
    // It cannot start at 0, since 0 is the index of the first level in the catalogue.
    EXPECT_EQ(RunTimeValues::lastFinishedLevel, -1);
    EXPECT_EQ(RunTimeValues::levelToEditFromGameplay, nullptr);
    EXPECT_FALSE(RunTimeValues::tryChallengeMode);
    EXPECT_FALSE(RunTimeValues::isCommunityLevels);
}

// Every accessor pair, written and read back through the file, under an enciphered name.
TEST_F(SavedData, TypedEntriesRoundTripEnciphered) {
    // Saving and loading are kept as separate functions because all the loads are run a second
    // time, later, against another store.
    struct Case {
        const char* entry;
        std::function<void()> save;
        std::function<int()> load;
        int expected;
    };
    // Each expected value differs from the entry's default, for example 2 lives against 5 and 0
    // destroyers against 3, so a load that failed and fell back to its default would be noticed.
    const Case cases[] = {
        {"Lives", [] { GDM::SaveLives(2); }, [] { return GDM::LoadLives(); }, 2},
        {"Stars", [] { GDM::SaveStars(1234); }, [] { return GDM::LoadStars(); }, 1234},
        {"SaveRouletteTickets", [] { GDM::SaveRouletteTickets(4); }, [] { return GDM::LoadRouletteTickets(); }, 4},
        {"Destroyer", [] { GDM::SaveDestoryer(0); }, [] { return GDM::LoadDestroyer(); }, 0},
        {"MoreTime", [] { GDM::SaveMoreTime(8); }, [] { return GDM::LoadMoreTime(); }, 8},
        {"MoreMoves", [] { GDM::SaveMoreMoves(9); }, [] { return GDM::LoadMoreMoves(); }, 9},
        {"Undo Count", [] { GDM::SaveUndo(-3); }, [] { return GDM::LoadUndo(); }, -3},
        {"challengeMode", [] { GDM::ChallengeMode(true); }, [] { return int(GDM::ChallengeMode()); }, 1},
        {"Rated?", [] { GDM::SetRated(true); }, [] { return int(GDM::IsRated()); }, 1},
        {"Free Lives", [] { GDM::MarkFreeLivesAsRecieved(); }, [] { return int(GDM::DidRecieveFreeLives()); }, 1},
    };
    for (const auto& c : cases) {
        c.save();
        EXPECT_FALSE(Store().HasKey(c.entry)) << "stored under its plain name: " << c.entry;
        // Looking the entry up this way works only because the same name enciphers to the same
        // text each time; the loaders depend on that too.
        EXPECT_TRUE(Store().HasKey(Cipher::Encrypt(c.entry))) << c.entry;
    }
    // Enciphered writes are flushed at once: a second store on the file sees them all.
    SqlitePreferenceStore reopened(store->File());
    // The loaders reach the store through this pointer, so pointing it at the second store makes
    // them read what is in the file and not what the first store may hold in memory.
    Platform().preferences = &reopened;
    for (const auto& c : cases) EXPECT_EQ(c.load(), c.expected) << c.entry;
    // The second store is a local object, so the pointer has to be put back before the test ends
    // or it would be left pointing at a destroyed store.
    Platform().preferences = store.get();

    GDM::SetRated(false);
    // Clearing the flag stores the word "No"; it does not remove the entry.
    EXPECT_EQ(Cipher::Decrypt(*Store().FindString(Cipher::Encrypt("Rated?"))), std::string("No"));
    EXPECT_FALSE(GDM::IsRated());
    GDM::SaveString("UserID", "player-7");
    EXPECT_EQ(GDM::LoadString("UserID"), "player-7");
}

// The same bad texts are put under a number and a flag, since both must survive them without an
// error and without using part of the text.
TEST_F(SavedData, UnreadableEntriesReadAsTheirDefaults) {
    const std::string stars = Cipher::Encrypt("Stars");
    const std::string rated = Cipher::Encrypt("Rated?");
    const std::string user = Cipher::Encrypt("UserID");
    struct Case {
        const char* what;
        std::string stored;
    };
    // Deciphering is not enough for a number: the whole text has to be one, so "12abc" is not read
    // as 12, and 99999999999 is refused because it is above 2147483647, the largest 32-bit
    // integer.
    const Case cases[] = {
        {"not cipher text", "hand-edited 999"},
        {"empty text", ""},
        {"deciphers to a word", Cipher::Encrypt("lots")},
        {"deciphers to a number with a tail", Cipher::Encrypt("12abc")},
        {"deciphers to a number too large", Cipher::Encrypt("99999999999")},
        {"deciphers to an entry name", "kX25I1bVzSvGnNhy+G4MrQ=="},
    };
    for (const auto& c : cases) {
        Store().SetString(stars, c.stored);
        Store().SetString(rated, c.stored);
        Store().SetString(user, c.stored);
        EXPECT_EQ(GDM::LoadStars(), 50) << c.what;
        EXPECT_FALSE(GDM::IsRated()) << c.what;
        // The caller's own default comes back here, while LoadStars supplies 50 for the same
        // entry.
        EXPECT_EQ(GDM::LoadInt("Stars", -5), -5) << c.what;
    }
    // A text entry reads whatever deciphers; only cipher failures give its default.
    Store().SetString(user, "hand-edited");
    // The flag and the number cases above say nothing about text entries, so this one is stored
    // afresh with text that cannot be deciphered.
    EXPECT_EQ(GDM::LoadString("UserID"), "User ID does not exist.");
    // An integer entry under the enciphered name is the wrong kind: default again.
    Store().SetInt(stars, 7);
    // The plain 7 must not come through: the loader looks for text under this name, and an entry
    // of the other kind counts as missing.
    EXPECT_EQ(GDM::LoadStars(), 50);
    // The flag is true only for exactly "Yes".
    Store().SetString(rated, Cipher::Encrypt("yes"));
    EXPECT_FALSE(GDM::IsRated());
}

// Fewer moves is better; a skip (-1) is kept only where nothing better is stored, so a level
// skipped and then won keeps its win, and a skip after a win loses nothing.
TEST_F(SavedData, KeepBetterWrite) {
    struct Case {
        int stored, written, expected;
    };
    // Taking the smaller number would be wrong in two places: 12 then -1 must stay 12, and 0 then
    // 30000 must become 30000 because 0 stands for nothing stored. A skip followed by 7 becomes 7
    // although 7 is larger.
    const Case cases[] = {{12, 9, 9},  {12, 15, 12}, {12, 12, 12},       {12, -1, 12}, {-1, 7, 7},
                          {-1, -1, -1}, {0, 30000, 30000}, {0, -1, -1}};
    for (const auto& c : cases) {
        // Each row gets a name of its own, such as "level-12-9", so no row sees the result of
        // another.
        const std::string checksum = "level-" + std::to_string(c.stored) + "-" + std::to_string(c.written);
        // The starting value is written directly, so that the rule under test plays no part in
        // setting it up. For 0 the entry is left out altogether.
        if (c.stored != 0) GDM::SaveInt(checksum, c.stored);
        GDM::SaveLevelData(checksum, c.written);
        EXPECT_EQ(GDM::LoadLevelData(checksum), c.expected) << c.stored << " then " << c.written;
    }
}

TEST_F(SavedData, ResultsByCatalogueIndexUseTheChecksum) {
    const auto& levels = World::Levels();
    // The index is only a way to find the level; the result is filed under its checksum, so it
    // stays with the level if the catalogue's order changes.
    GDM::SaveLevelData(2, 14);
    EXPECT_EQ(GDM::LoadLevelData(levels[2].checksum), 14);
    EXPECT_EQ(GDM::LoadLevelData(2), 14);
    EXPECT_EQ(GDM::LoadLevelData(1), 0);
    GDM::SaveLevelData(levels[3].checksum, -1);
    // Skipped means a stored result of exactly -1, so neither a win nor a missing result counts.
    EXPECT_TRUE(GDM::IsLevelNormalModeSkipped(3));
    EXPECT_FALSE(GDM::IsLevelNormalModeSkipped(2));
    // The by-index overload reads nothing; the record overload asks for a win.
    EXPECT_TRUE(GDM::IsLevelNormalModeComplete(4));
    // Level 4 has no stored result, which the record overload tells apart from a win; two lines
    // below, a skip does not count as a win either.
    EXPECT_FALSE(GDM::IsLevelNormalModeComplete(levels[4]));
    EXPECT_TRUE(GDM::IsLevelNormalModeComplete(levels[2]));
    EXPECT_FALSE(GDM::IsLevelNormalModeComplete(levels[3]));
    // An index beyond the end of the catalogue is answered as not locked, with no level looked up
    // for it to fail on.
    EXPECT_FALSE(GDM::IsLevelLocked(99));
}

TEST_F(SavedData, StarConversion) {
    // The pairs sit on both sides of each limit: 20000 and above give three stars, 10000 to 19999
    // two, 2 to 9999 one, and 1 or less none, which covers a skip and a missing result.
    const std::pair<int, int> cases[] = {{20000, 3}, {30000, 3}, {19999, 2}, {10000, 2}, {9999, 1},
                                         {2, 1},     {1, 0},     {0, 0},     {-1, 0}};
    for (auto [score, stars] : cases) EXPECT_EQ(GDM::ConvertScoreToStars(score), stars) << score;
    GDM::SaveLevelData("some level", 15000);
    EXPECT_EQ(GDM::LoadLevelScoreDataAsStars("some level"), 2);
}

TEST_F(SavedData, ChallengeModeCompletionIsAWinWithinPar) {
    LevelInfo level = test::MadeUpLevel(40, 10);
    // The par is 10, and reaching it exactly is enough. The last two rows are below par as numbers
    // but are a skip and a missing result, so a comparison with par alone would wrongly accept
    // them.
    const std::pair<int, bool> cases[] = {{10, true}, {3, true}, {11, false}, {-1, false}, {0, false}};
    for (auto [result, complete] : cases) {
        // All rows share one checksum, so the entry of the row before has to go; the row with 0
        // depends on there being none.
        Store().DeleteAll();
        if (result != 0) GDM::SaveInt(level.checksum, result);
        EXPECT_EQ(GDM::IsLevelChallengeModeComplete(level), complete) << result;
    }
}

TEST_F(SavedData, ChallengeModeIsTheChoiceOrTheOneLevelTry) {
    EXPECT_FALSE(GDM::ChallengeMode());
    // The flag is a static run-time value that wins over the stored choice, so it has to be
    // switched off again before the stored choice can be tested.
    RunTimeValues::tryChallengeMode = true;
    EXPECT_TRUE(GDM::ChallengeMode());
    EXPECT_EQ(GDM::LoadInt("challengeMode"), 0) << "a try is not stored";
    RunTimeValues::tryChallengeMode = false;
    GDM::ChallengeMode(true);
    EXPECT_TRUE(GDM::ChallengeMode());
    GDM::ChallengeMode(false);
    EXPECT_FALSE(GDM::ChallengeMode());
    // The default of 9 shows that turning the mode off stores a 0; a removed entry would have
    // answered 9.
    EXPECT_EQ(GDM::LoadInt("challengeMode", 9), 0);
}

TEST_F(SavedData, CatalogueTotalsAndBulkCompletion) {
    const auto& levels = World::Levels();
    GDM::SaveLevelData(0, 25000);
    GDM::SaveLevelData(1, 12000);
    GDM::SaveLevelData(2, -1);
    // The skip's -1 goes into the sum: 36999 / 100 is 369, because the integer division drops the
    // rest, where the two wins alone would give 370.
    EXPECT_EQ(GDM::TotalLevelsScore(), (25000 + 12000 - 1) / 100);
    // The skip adds no stars, so only the 3 for 25000 and the 2 for 12000 count.
    EXPECT_EQ(GDM::TotalLevelStars(), 3 + 2);

    GDM::CompleteRangeOfLevel(1, 3, 30000);  // level numbers 1 to 3: indices 0, 1, 2
    EXPECT_EQ(GDM::LoadLevelData(0), 25000) << "a better result stays";
    EXPECT_EQ(GDM::LoadLevelData(1), 12000);
    EXPECT_EQ(GDM::LoadLevelData(2), 30000) << "a win replaces a skip";
    EXPECT_EQ(GDM::LoadLevelData(3), 0) << "outside the range";

    Store().DeleteAll();
    // Both ends of the range are included and numbers start at 1, so 2 to 3 fills indices 1 and 2
    // and leaves those on either side untouched.
    GDM::CompleteRangeOfLevel(2, 3, 500);
    EXPECT_EQ(GDM::LoadLevelData(0), 0);
    EXPECT_EQ(GDM::LoadLevelData(1), 500);
    EXPECT_EQ(GDM::LoadLevelData(2), 500);
    EXPECT_EQ(GDM::LoadLevelData(3), 0);

    // Each level without a result gets 30000, while the two at 500 keep theirs, since the bulk
    // calls follow the same rule of keeping the better result as a single save.
    GDM::CompleteAllLevels();
    for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(GDM::LoadLevelData(int(i)), i == 1 || i == 2 ? 500 : 30000);
    // The three levels at 30000 give three stars each and the two at 500 one each, 11 in all. This
    // holds for a catalogue of five levels and changes with its size.
    EXPECT_EQ(GDM::TotalLevelStars(), 3 * 3 + 2 * 1);
}

TEST_F(SavedData, PlayTimeAndStatistics) {
    // 3700 seconds are 3600 + 60 + 40. Hours are not folded into days, and they take a third digit
    // when they need it.
    const std::pair<int, const char*> times[] = {
        {3700, "01:01:40"}, {59, "00:00:59"}, {3600 * 100, "100:00:00"}, {3600 * 100 + 61, "100:01:01"}};
    for (auto [seconds, text] : times) {
        // The total only ever grows through AddToTotalPlaytime, so it is set back to 0 directly
        // before each row.
        Store().SetInt("TotalPlaytime", 0);
        GDM::AddToTotalPlaytime(seconds);
        EXPECT_EQ(GDM::GetTotalPlaytime(), text) << seconds;
    }
    GDM::AddToRestarts(2);
    GDM::AddToRestarts(3);
    GDM::AddToWins(1);
    GDM::AddToMoves(40);
    GDM::AddToMoves(2);
    EXPECT_EQ(GDM::GetTotalRestarts(), "5");
    EXPECT_EQ(GDM::GetTotalWins(), "1");
    EXPECT_EQ(GDM::GetTotalMoves(), "42");
    // The entry is found under its plain name and as an integer, unlike the balances, so a reader
    // must not look for it enciphered.
    EXPECT_EQ(Store().FindInt("TotalMoves"), 42) << "statistics are plain integer entries";
}

TEST_F(SavedData, LoadTimeTakesTheLaterMark) {
    const int64_t now = platform.clock.NowTicks();
    const int64_t earlier = now - 600 * TICKS_PER_SECOND, later = now + 600 * TICKS_PER_SECOND;
    struct Case {
        const char* what;
        std::optional<int64_t> livesTime, furthestTime;
        int64_t expected;
    };
    // Lives Time decides whether a mark exists: without it the answer is now, even with a later
    // Furthest Time. With it the later of the two marks is taken, a missing Furthest Time counting
    // as now, so the third row gives now and the fourth the mark ahead.
    const Case cases[] = {
        {"nothing stored", {}, {}, now},
        {"only Furthest Time", {}, later, now},
        {"only Lives Time, in the past", earlier, {}, now},
        {"only Lives Time, ahead", later, {}, later},
        {"Furthest Time ahead of Lives Time", earlier, later, later},
        {"Lives Time ahead of Furthest Time", later, earlier, later},
    };
    for (const auto& c : cases) {
        Store().DeleteAll();
        // A mark without a value is not written at all, since a missing entry is a case of its own
        // here.
        if (c.livesTime) GDM::SaveString("Lives Time", std::to_string(*c.livesTime));
        if (c.furthestTime) GDM::SaveString("Furthest Time", std::to_string(*c.furthestTime));
        EXPECT_EQ(GDM::LoadTime(), c.expected) << c.what;
    }
    Store().DeleteAll();
    // One save sets both marks. They are kept as text because a tick count does not fit the
    // store's 32-bit integers.
    GDM::SaveTime(later);
    EXPECT_EQ(GDM::LoadFurthestTime(), later);
    EXPECT_EQ(GDM::LoadTime(), later);
    EXPECT_EQ(GDM::LoadString("Lives Time"), std::to_string(later)) << "64-bit decimal text";
    // Furthest Time still holds the later mark from the save above, so an answer of now shows that
    // it was passed over.
    Store().SetString(Cipher::Encrypt("Lives Time"), "garbage");
    EXPECT_EQ(GDM::LoadTime(), now) << "an unreadable Lives Time ignores Furthest Time";
}

TEST_F(SavedData, ResetGameDataClearsEveryEntry) {
    GDM::SaveStars(3);
    GDM::SaveLevelData(0, 20000);
    GDM::AddToWins(4);
    // Entries other parts of the game keep in the same store.
    for (const char* other : {"Last Updated", "IntroMusicStatus", "Was Signed In", "Don't Ask Sign In Again"})
        Store().SetString(other, "kept elsewhere");
    Store().SetInt("StoredCommunityLevelCount", 12);
    // The reset empties the whole store, not just the entries this class knows, so anything
    // another part keeps there must be able to start again from nothing.
    GDM::ResetGameData();
    EXPECT_EQ(GDM::LoadStars(), 50);
    EXPECT_EQ(GDM::LoadLevelData(0), 0);
    EXPECT_EQ(GDM::GetTotalWins(), "0");
    for (const char* other : {"Last Updated", "IntroMusicStatus", "Was Signed In", "Don't Ask Sign In Again",
                              "StoredCommunityLevelCount"})
        EXPECT_FALSE(Store().HasKey(other)) << other;
    // A second store reads from the file, so it would still find the entries if the reset had
    // stayed in memory.
    SqlitePreferenceStore reopened(store->File());
    EXPECT_FALSE(reopened.HasKey("IntroMusicStatus")) << "the reset reaches the file";
}

}  // namespace
}  // namespace pb
