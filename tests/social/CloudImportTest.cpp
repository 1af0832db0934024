// Importing a cloud copy of progress: the saved data's cipher over a comma-separated list of
// one result per catalogue level, the star balance and one ignored field; better results kept,
// and a bad field or a list longer than the catalogue ending the import where it stands.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "level/World.h"
#include "platform/Cipher.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "progress/GameDataManagement.h"
#include "social/GooglePlayGameServicesAndGameCenterStuff.h"
#include "tests/support/OneRowLevel.h"

namespace pb::test {
namespace {

using Front = GooglePlayGameServicesAndGameCenterStuff;

class CloudImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = InstallPreferenceStore(*platform.files);
        World::Unload();
        World::Levels().clear();
        for (int i = 0; i < 3; ++i) World::Levels().push_back(OneRowLevel(i, 5));
        Log::Clear();
    }
    void TearDown() override { World::Unload(); }

    static std::vector<int> Results() {
        std::vector<int> results;
        for (int i = 0; i < 3; ++i) results.push_back(GameDataManagement::LoadLevelData(i));
        return results;
    }

    HeadlessPlatform platform;
    std::unique_ptr<SqlitePreferenceStore> store;
    Engine engine;
};

TEST_F(CloudImportTest, ResultsAndStarsComeInAndABetterResultStays) {
    struct Case {
        const char* what;
        std::vector<int> before;  // stored results of levels 0 to 2 (0: none)
        std::string list;         // the deciphered copy
        std::vector<int> after;
        int stars;
    };
    const Case cases[] = {
        {"a fresh install takes every result", {0, 0, 0}, "12,7,30,250,", {12, 7, 30}, 250},
        // The larger of the stored and the copied result goes to the keep-better write, which
        // keeps a stored result unless the new one is lower: so a stored result always stays.
        {"stored results stay", {9, 40, 0}, "12,7,30,99,", {9, 40, 30}, 99},
        {"fewer results than levels", {0, 0, 0}, "4,80,", {4, 0, 0}, 80},
        // A skip is not more than no result, so it comes in as none.
        {"a skip in the copy", {0, 0, 0}, "-1,6,2,10,", {0, 6, 2}, 10},
        {"the last field is only ignored", {0, 0, 0}, "3,3,3,7,anything", {3, 3, 3}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        for (int i = 0; i < 3; ++i)
            if (c.before[i] != 0) GameDataManagement::SaveLevelData(i, c.before[i]);
        Front::SetCloudGameData(Cipher::Encrypt(c.list));
        EXPECT_EQ(Results(), c.after);
        EXPECT_EQ(GameDataManagement::LoadStars(), c.stars);
    }
}

TEST_F(CloudImportTest, ABadFieldOrTooManyResultsEndTheImportWhereItStands) {
    struct Case {
        const char* what;
        std::string list;
        std::vector<int> after;  // what was stored before the fault stays
        const char* logged;
    };
    const Case cases[] = {
        {"a result that is not a number", "12,seven,30,250,", {12, 0, 0}, "result 1 is not a number"},
        {"a result with a space", "12, 7,30,250,", {12, 0, 0}, "result 1 is not a number"},
        {"an empty result", "12,,30,250,", {12, 0, 0}, "result 1 is not a number"},
        {"a star balance that is not a number", "12,7,30,lots,", {12, 7, 30}, "star balance is not a number"},
        {"more results than the catalogue has levels", "1,2,3,4,500,", {1, 2, 3}, "more levels than the catalogue"},
        {"no star balance at all", "12", {0, 0, 0}, "no star balance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        Log::Clear();
        Front::SetCloudGameData(Cipher::Encrypt(c.list));
        EXPECT_EQ(Results(), c.after);
        EXPECT_EQ(GameDataManagement::LoadStars(), 50) << "the balance is set only after every result";
        EXPECT_TRUE(Log::Contains(c.logged)) << c.logged;
    }
}

TEST_F(CloudImportTest, EmptyOrUndecipherableDataChangesNothing) {
    GameDataManagement::SaveLevelData(0, 8);
    Front::SetCloudGameData("");
    EXPECT_TRUE(Log::Contains("byteData is empty"));
    Front::SetCloudGameData("this is not cipher text");
    EXPECT_TRUE(Log::Contains("does not decipher"));
    EXPECT_EQ(Results(), (std::vector<int>{8, 0, 0}));
    EXPECT_EQ(GameDataManagement::LoadStars(), 50);
}

}  // namespace
}  // namespace pb::test
