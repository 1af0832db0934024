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

// A damaged local copy (not cipher text, or a feed that breaks halfway) gives way to the shipped
// levels: the player never meets an empty catalogue, and the damaged bytes are kept aside for
// whoever wants to look at them.
TEST_F(World_, ADamagedLocalFileGivesWayToTheShippedLevels) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"not cipher text", "this is not cipher text"},
        {"a feed that breaks halfway", Cipher::Encrypt(test::CatalogueFixture("broken.xml"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine.reset();
        World::Unload();
        store->DeleteAll();
        platform.files->DeleteData("Levels.xml.damaged");
        Log::Clear();
        platform.files->WriteData("Levels.xml", c.bytes);
        StartWorld();
        ASSERT_GE(World::levels.size(), 5u);
        EXPECT_EQ(World::levels[0].title, "First Push") << "the shipped levels, not what the damaged file held";
        EXPECT_EQ(platform.files->ReadData("Levels.xml.damaged"), c.bytes) << "moved aside as it was";
        EXPECT_FALSE(Log::Contains("Problem with levels"));
        int damageLines = 0;
        for (const auto& line : Log::Lines())
            if (line.error && line.text.find("Levels.xml") != std::string::npos) ++damageLines;
        EXPECT_EQ(damageLines, 1) << "one line says what happened";
        // The shipped feed took the damaged file's place, so the next run starts from it.
        EXPECT_EQ(LocalFile(), *platform.files->ReadResource("Levels"));
        EXPECT_EQ(store->FindString("Last Updated"), SHIPPED_STAMP);
        // The refresh started regardless; with no feed address it says so and changes nothing.
        EXPECT_TRUE(Log::Contains("No catalogue feed address"));
    }
}

// With nowhere to save, the levels read are still the run's levels, and the log says what
// could not be saved instead of calling the catalogue unusable.
TEST_F(World_, ACatalogueThatCannotBeSavedIsStillUsed) {
    Files unwritable("/dev/null/pushball", platform.files->ResourceFolder());
    Platform().files = &unwritable;
    StartWorld();
    Platform().files = platform.files.get();
    ASSERT_GE(World::levels.size(), 5u);
    EXPECT_EQ(World::levels[0].title, "First Push");
    EXPECT_FALSE(Log::Contains("Problem with levels"));
    EXPECT_TRUE(Log::Contains("could not be saved")) << "the failure is named";
    EXPECT_FALSE(store->HasKey("Last Updated")) << "nothing was saved, so the next feed is saved again";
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
