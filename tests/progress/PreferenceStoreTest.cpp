// The preference store on a real SQLite file in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }
    fs::path File() const { return platform.files->DataPath(SqlitePreferenceStore::FILE_NAME); }
    std::vector<fs::path> Beside() const {
        std::vector<fs::path> names;
        for (auto& entry : fs::directory_iterator(platform.files->DataFolder()))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) names.push_back(entry.path());
        return names;
    }
    static int ErrorLines() {
        int n = 0;
        for (auto& line : Log::Lines()) n += line.error;
        return n;
    }
    HeadlessPlatform platform;
};

TEST_F(PreferenceStoreTest, StringsAndIntegersAreSeparateKindsOfEntry) {
    SqlitePreferenceStore store(File());
    store.SetString("name", "Ünïcödé \"quoted\" '; DROP TABLE entries; --");
    store.SetInt("count", -42);
    EXPECT_EQ(store.FindString("name"), "Ünïcödé \"quoted\" '; DROP TABLE entries; --");
    EXPECT_EQ(store.FindInt("count"), -42);
    // An entry of the other kind reads as missing, so a reader falls back to its default.
    EXPECT_EQ(store.FindInt("name"), std::nullopt);
    EXPECT_EQ(store.FindString("count"), std::nullopt);
    EXPECT_EQ(store.GetInt("name", 7), 7);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    // Setting a key again replaces the old value and its kind.
    store.SetInt("name", 3);
    EXPECT_EQ(store.FindInt("name"), 3);
    EXPECT_EQ(store.FindString("name"), std::nullopt);
    store.SetString("empty", "");
    EXPECT_EQ(store.FindString("empty"), "");
    EXPECT_TRUE(store.HasKey("empty"));
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAll) {
    SqlitePreferenceStore store(File());
    store.SetInt("a", 1);
    store.SetString("b", "two");
    store.SetString("c", "three");
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    store.Flush();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    SqlitePreferenceStore reopened(File());
    EXPECT_FALSE(reopened.HasKey("b"));
}

TEST_F(PreferenceStoreTest, FlushedAndClosedValuesSurviveReopening) {
    {
        SqlitePreferenceStore store(File());
        store.SetInt("flushed", 1);
        store.Flush();
        store.SetString("closed", "at the end");  // reaches the file when the store closes
    }
    SqlitePreferenceStore store(File());
    EXPECT_FALSE(store.InMemory());
    EXPECT_EQ(store.FindInt("flushed"), 1);
    EXPECT_EQ(store.FindString("closed"), "at the end");
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(PreferenceStoreTest, InstallPutsTheStoreInThePlatform) {
    auto store = InstallPreferenceStore(*platform.files);
    EXPECT_EQ(Platform().preferences, store.get());
    EXPECT_EQ(store->File(), File());
}

// A file that is not a store, or whose pages are damaged: the game starts with a fresh store,
// the old file is kept beside it, and one error line says so.
TEST_F(PreferenceStoreTest, DamagedFileIsKeptBesideAFreshStore) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    };
    std::vector<Case> cases = {
        {"not a database", [](const fs::path& file) { std::ofstream(file) << "this is not a database at all"; }},
        {"damaged pages",
         [](const fs::path& file) {
             {
                 SqlitePreferenceStore store(file);
                 for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'x'));
             }
             // Overwrite the middle of the file, past the header, with noise.
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(8192);
             for (int i = 0; i < 8192; ++i) f.put(char(i * 37));
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& old : Beside()) fs::remove_all(old);
        fs::remove_all(File());
        c.damage(File());
        Log::Clear();
        SqlitePreferenceStore store(File());
        EXPECT_FALSE(store.InMemory());
        EXPECT_EQ(ErrorLines(), 1);
        EXPECT_TRUE(Log::Contains("kept as"));
        EXPECT_EQ(Beside().size(), 1u);
        EXPECT_EQ(store.FindString("key1"), std::nullopt);
        store.SetInt("fresh", 5);
        store.Flush();
        EXPECT_EQ(store.FindInt("fresh"), 5);
    }
}

// A store that is there but cannot be read holds the player's progress all the same: it is
// reported and left as it is, and the game runs on defaults in memory until it ends.
TEST_F(PreferenceStoreTest, UnreadableFileIsReportedAndLeftInPlace) {
    // Something SQLite cannot open as a file (as root, permissions alone would not stop it).
    fs::create_directories(File() / "inside");
    SqlitePreferenceStore store(File());
    EXPECT_TRUE(store.InMemory());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(Log::Contains("left as it is"));
    EXPECT_TRUE(Beside().empty());
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
    store.SetInt("Stars", 7);
    EXPECT_EQ(store.GetInt("Stars", 50), 7);
}

TEST_F(PreferenceStoreTest, WithNowhereToWriteTheStoreLivesInMemory) {
    // The store's folder cannot exist: a plain file stands where it should be.
    fs::path blocker = platform.files->DataPath("not-a-folder");
    std::ofstream(blocker) << "x";
    SqlitePreferenceStore store(blocker / SqlitePreferenceStore::FILE_NAME);
    EXPECT_TRUE(store.InMemory());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_EQ(store.GetInt("Stars", 50), 50);
    store.SetInt("Stars", 3);
    store.Flush();
    EXPECT_EQ(store.GetInt("Stars", 50), 3);
}

}  // namespace
}  // namespace pb
