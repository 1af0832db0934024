// With no community server in the settings, the game runs its own on loopback and uses it for
// the cloud store, the probe and the catalogue feed.
#include <filesystem>
#include <fstream>

#include "community/CommunityLevels.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/curl/CurlWebClient.h"
#include "progress/GameDataManagement.h"
#include "tests/community/CommunityTest.h"

namespace pb::test {
namespace {

// These tests check how CommunityServices starts when the settings name no server, and what it
// leaves in the settings and the data folder. Each one empties the address and calls
// StartGame(true), so the fixture does not put the test server's address back. Settings and files
// are prepared before that call, since the start reads them. MakeController then adds the
// controller, and RunUntilReal steps frames until the three fetched flags are set.
class EmbeddedServerTest : public CommunityTest {};

TEST_P(EmbeddedServerTest, GameWithoutServerStartsItsOwnSignsInAndFetchesTheLists) {
    platform->settings.Set("community_server_url", "");
    // Emptied too, so the values read back below can only come from the start.
    platform->settings.Set("levels_feed_url", "");
    platform->settings.Set("probe_url", "");
    StartGame(true);
    ASSERT_TRUE(services->IsEmbedded());
    const std::string url = services->ServerUrl();
    // rfind from position 0 matches only a prefix; the port after the colon is left open.
    EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    EXPECT_EQ(platform->settings.Get("community_server_url"), url);
    EXPECT_EQ(platform->settings.Get("probe_url"), url + "/v1/probe");
    EXPECT_TRUE(std::filesystem::exists(platform->files->DataPath(CommunityServices::EMBEDDED_DATABASE_NAME)));

    MakeController();
    ASSERT_TRUE(RunUntilReal([&] { return ListsFetched(); }));
    std::string uid = GameDataManagement::LoadString("UserID");
    EXPECT_EQ(uid.size(), 28u) << uid;
    // The flags say a fetch finished, so an empty list here means a new store without levels.
    EXPECT_TRUE(CloudInitializer::popularLevels.empty());

    CurlWebClient web;
    Platform().web = &web;
    std::string probe = CommunityLevels::GetHtmlFromUri(platform->settings.Get("probe_url"));
    // The probe text is cut to 80 characters, so the marker has to stand near the top of the page.
    EXPECT_NE(probe.find(platform->settings.Get("probe_marker")), std::string::npos) << probe;
    // The packaged plain catalogue feed, when the build staged one.
    if (std::filesystem::exists(platform->files->ResourcePath(platform->settings.Get("community_feed_file")))) {
        EXPECT_EQ(platform->settings.Get("levels_feed_url"), url + "/v1/feed");
        WebResult feed = web.GetBlocking(url + "/v1/feed", 10);
        EXPECT_EQ(feed.status, 200);
        EXPECT_NE(feed.body.find("<feed"), std::string::npos);
    }
    // The client is a local of this test and dies before TearDown, so the platform must let go of
    // it here.
    Platform().web = nullptr;
}

TEST_P(EmbeddedServerTest, DamagedLevelsFileIsKeptAsideAndTheServerStartsOnAFreshOne) {
    platform->settings.Set("community_server_url", "");
    const auto database = platform->files->DataPath(CommunityServices::EMBEDDED_DATABASE_NAME);
    const std::string garbage = "this was never a database, but it is the player's file";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the start.
    std::ofstream(database) << garbage;
    Log::Clear();
    StartGame(true);
    ASSERT_TRUE(services->IsEmbedded());
    int errors = 0;
    for (const auto& line : Log::Lines()) errors += line.error;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Log::Contains("kept as"));
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(platform->files->DataFolder()))
        if (entry.path().filename().string().rfind(std::string(CommunityServices::EMBEDDED_DATABASE_NAME) + ".damaged-", 0) == 0)
            aside.push_back(entry.path());
    // Fatal on a mismatch, because the next line reads the first entry.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Files::ReadFile(aside[0]), garbage);

    MakeController();
    ASSERT_TRUE(RunUntilReal([&] { return ListsFetched(); }));
}

// The embedded server always keeps its levels in SQLite.
INSTANTIATE_TEST_SUITE_P(Embedded, EmbeddedServerTest, ::testing::Values("sqlite"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pb::test
