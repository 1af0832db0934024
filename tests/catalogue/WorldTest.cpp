// The catalogue read from the shipped resource and the local file, and its lookups.
#include <gtest/gtest.h>

#include "platform/Cipher.h"
#include "tests/catalogue/CatalogueFixture.h"
#include "tests/catalogue/CatalogueFixtures.h"

namespace pb {
namespace {

using World_ = test::CatalogueTest;

constexpr const char* SHIPPED_STAMP = "2026-12-01T09:00:00.000Z";

TEST_F(World_, FirstRunCreatesTheLocalFileFromTheResource) {
    ASSERT_FALSE(LocalFile());
    World* world = StartWorld();
    EXPECT_EQ(World::Instance, world);
    EXPECT_TRUE(Log::Contains("Loading Resources Asset"));
    auto file = LocalFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(Cipher::Decrypt(*file), test::ShippedFeedSource()) << "the feed text, byte for byte";
    EXPECT_EQ(*file, *platform.files->ReadResource("Levels")) << "no byte-order mark, no line break";
    EXPECT_EQ(store->FindString("Last Updated"), SHIPPED_STAMP);
    EXPECT_TRUE(Log::Contains(std::string("LocalUpdated: \nCloudUpdated: ") + SHIPPED_STAMP));
    ASSERT_GE(World::levels.size(), 5u);
    EXPECT_EQ(World::levels[0].title, "First Push");
    for (const auto& level : World::levels) {
        EXPECT_EQ(level.ownerID, "") << "the owner id is not kept";
        EXPECT_EQ(level.message.substr(level.message.size() - 2), "OK") << level.title << ": checksum does not match";
    }
}

TEST_F(World_, LaterRunsStartFromTheLocalFile) {
    const std::string feed = test::MakeFeed("local stamp", 3, "Local");
    platform.files->WriteData("Levels.xml", Cipher::Encrypt(feed));
    store->SetString("Last Updated", "local stamp");
    StartWorld();
    EXPECT_TRUE(Log::Contains("Local Levels Loaded!"));
    EXPECT_FALSE(Log::Contains("Loading Resources Asset"));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Local 0", "Local 1", "Local 2"}));
    EXPECT_EQ(LocalFile(), Cipher::Encrypt(feed)) << "an equal stamp writes nothing";
}

TEST_F(World_, AnUnreadableLocalFileLeavesTheListEmptyAndTheRefreshRuns) {
    platform.files->WriteData("Levels.xml", "this is not cipher text");
    StartWorld();
    EXPECT_TRUE(Log::Contains("Problem with levels, must use internet connection to load the new levels."));
    EXPECT_TRUE(World::levels.empty());
    // The refresh started regardless; with no feed address it says so and changes nothing.
    EXPECT_TRUE(Log::Contains("No catalogue feed address"));
    EXPECT_EQ(LocalFile(), "this is not cipher text");
}

TEST_F(World_, ABrokenLocalFeedKeepsTheRecordsBeforeTheBreak) {
    platform.files->WriteData("Levels.xml", Cipher::Encrypt(test::CatalogueFixture("broken.xml")));
    StartWorld();
    EXPECT_TRUE(Log::Contains("Problem with levels"));
    ASSERT_FALSE(Titles().empty());
    EXPECT_EQ(Titles().front(), "Row 1");
    EXPECT_LE(Titles().size(), 5u);
    EXPECT_FALSE(store->HasKey("Last Updated")) << "a feed that breaks is not taken as the new stamp";
}

TEST_F(World_, WithNoFeedAddressTheRefreshChangesNothing) {
    StartWorld();
    auto before = Titles();
    auto file = LocalFile();
    RunFrames(10);
    EXPECT_TRUE(Log::Contains("No catalogue feed address"));
    EXPECT_EQ(Titles(), before);
    EXPECT_EQ(LocalFile(), file);
}

TEST_F(World_, ASecondCatalogueObjectRemovesItself) {
    World* first = StartWorld();
    Log::Clear();
    StartWorld();
    EXPECT_EQ(World::Instance, first);
    EXPECT_FALSE(Log::Contains("Local Levels Loaded!")) << "the second copy read nothing";
    RunFrames(1);
    int worlds = 0;
    for (const auto& object : engine->Objects())
        if (!object->IsMarkedForDestruction() && object->GetComponent<World>()) ++worlds;
    EXPECT_EQ(worlds, 1);
}

TEST_F(World_, LevelsWithoutTheObjectReadTheLocalCatalogueOnce) {
    auto& levels = World::Levels();
    EXPECT_GE(levels.size(), 5u);
    EXPECT_TRUE(Log::Contains("Loading Resources Asset"));
    EXPECT_FALSE(Log::Contains("No catalogue feed address")) << "no object, no refresh";
    Log::Clear();
    EXPECT_EQ(&World::Levels(), &levels);
    EXPECT_FALSE(Log::Contains("Local Levels Loaded!"));
}

TEST_F(World_, Lookups) {
    World::Levels() = {};
    auto& levels = World::Levels();
    std::string grid;
    for (int i = 0; i < 64; ++i) grid += "210 ";
    for (auto [title, checksum] : {std::pair{"A", "c1"}, {"B", "c2"}, {"A", "c3"}, {"C", "c2"}})
        levels.emplace_back(title, grid, checksum, "o", "x", "1", "t", "0");
    EXPECT_EQ(World::FindLevel("A")->checksum, "c1") << "the first match";
    EXPECT_EQ(World::FindLevel("a"), std::nullopt) << "exact text";
    EXPECT_EQ(World::FindLevel("D"), std::nullopt);
    EXPECT_EQ(World::FindLevelID(std::string("c2")), 1);
    EXPECT_EQ(World::FindLevelID(levels[2]), 2);
    EXPECT_EQ(World::FindLevelID(std::string("c9")), -1);
    LevelInfo elsewhere;
    EXPECT_EQ(World::FindLevelID(elsewhere), -1);
}

}  // namespace
}  // namespace pb
