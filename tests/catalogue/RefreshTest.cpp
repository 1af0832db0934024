// The online refresh against a real local HTTP server.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "level/SharedLevelList.h"
#include "platform/Cipher.h"
#include "tests/catalogue/CatalogueFixture.h"
#include "tests/catalogue/CatalogueFixtures.h"
#include "tests/support/LocalHttpServer.h"

namespace pb {
namespace {


class Refresh : public test::CatalogueTest {
protected:
    void SetUp() override {
        test::CatalogueTest::SetUp();
        http.routes.Get("/feed", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            res.set_content(feed, "application/atom+xml");
        });
        http.routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            slowEntered = true;
            released.wait_for(lock, std::chrono::seconds(10), [this] { return release; });
            res.set_content(feed, "application/atom+xml");
        });
        ASSERT_GT(http.Start(), 0);
    }
    void TearDown() override {
        Release();
        test::CatalogueTest::TearDown();
        http.Stop();
    }
    void UseFeed(const std::string& path) {
        platform.settings.Set("levels_feed_url", http.Url(path));
    }
    void Serve(const std::string& text) {
        std::lock_guard lock(mutex);
        feed = text;
    }
    void Release() {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
    }
    // Starts the catalogue (first run, from the resource) and waits for the refresh to end.
    void StartAndRefresh(const char* endLine) {
        StartWorld();
        ASSERT_TRUE(RunUntil([&] { return Log::Contains(endLine); })) << "the refresh never ended";
    }

    test::LocalHttpServer http;
    std::mutex mutex;
    std::condition_variable released;
    std::string feed;
    bool slowEntered = false, release = false;
};

TEST_F(Refresh, ANewFeedReplacesTheListAndTheLocalFile) {
    const std::string downloaded = test::MakeFeed("cloud stamp", 150, "Cloud");
    Serve(downloaded);
    UseFeed("/feed");
    // The start screen hands the catalogue on through the shared list.
    SharedLevelList shared;
    shared.levels = &World::Levels();
    StartAndRefresh("Cloud data creation success!");
    EXPECT_TRUE(Log::Contains("Data fetched from the cloud!"));
    ASSERT_EQ(Titles().size(), 100u) << "at most 100 levels";
    EXPECT_EQ(Titles().front(), "Cloud 0");
    EXPECT_EQ(Titles().back(), "Cloud 99");
    EXPECT_EQ(shared.levels->size(), 100u) << "whoever holds the list sees the new levels";
    EXPECT_EQ(LocalFile(), Cipher::Encrypt(downloaded));
    EXPECT_EQ(store->FindString("Last Updated"), "cloud stamp");
}

TEST_F(Refresh, AnEqualStampReplacesTheListButNotTheFile) {
    // The same stamp as the shipped feed, other levels.
    const std::string shippedStamp = "2026-12-01T09:00:00.000Z";
    Serve(test::MakeFeed(shippedStamp, 2, "Same Stamp"));
    UseFeed("/feed");
    StartWorld();
    auto fileBefore = LocalFile();
    ASSERT_TRUE(fileBefore);
    ASSERT_TRUE(RunUntil([&] { return Log::Contains("Cloud data creation success!"); }));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Same Stamp 0", "Same Stamp 1"}));
    EXPECT_EQ(LocalFile(), fileBefore) << "Levels.xml keeps its bytes";
}

TEST_F(Refresh, FailedRequestsChangeNothing) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/feed";

    struct Case {
        const char* what;
        std::string url;
        const char* logged;
    };
    const Case cases[] = {
        {"not found", http.Url("/missing"), "HTTP 404"},
        {"refused", refused, "Couldn't connect to server"},
        {"not a web address", "file:///etc/hostname", "Unsupported protocol"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run of the game on the same install.
        engine.reset();
        World::Unload();
        Log::Clear();
        platform.settings.Set("levels_feed_url", c.url);
        StartWorld();
        auto titles = Titles();
        auto file = LocalFile();
        ASSERT_TRUE(RunUntil([&] { return Log::Contains(c.logged); }));
        RunFrames(3);
        EXPECT_FALSE(Log::Contains("Data fetched from the cloud!"));
        EXPECT_EQ(Titles(), titles);
        EXPECT_EQ(LocalFile(), file);
        EXPECT_EQ(store->FindString("Last Updated"), "2026-12-01T09:00:00.000Z");
    }
}

TEST_F(Refresh, ADownloadThatDoesNotParseKeepsTheList) {
    Serve(test::CatalogueFixture("broken.xml"));
    UseFeed("/feed");
    StartWorld();
    auto titles = Titles();
    auto file = LocalFile();
    ASSERT_TRUE(RunUntil([&] { return Log::Contains("could not be read"); }));
    EXPECT_TRUE(Log::Contains("Data fetched from the cloud!"));
    EXPECT_FALSE(Log::Contains("Cloud data creation success!"));
    EXPECT_EQ(Titles(), titles) << "the previous list stays";
    EXPECT_EQ(LocalFile(), file) << "and so does the file";
    EXPECT_EQ(store->FindString("Last Updated"), "2026-12-01T09:00:00.000Z");
}

// A download that parses stays the run's list even when it cannot be saved, and the log says
// that the save failed, not that the download was unreadable.
TEST_F(Refresh, ADownloadThatCannotBeSavedIsKeptForTheRun) {
    Serve(test::MakeFeed("cloud stamp", 3, "Cloud"));
    UseFeed("/feed");
    Files unwritable("/dev/null/pushball", platform.files->ResourceFolder());
    Platform().files = &unwritable;
    StartAndRefresh("Cloud data creation success!");
    Platform().files = platform.files.get();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Cloud 0", "Cloud 1", "Cloud 2"}));
    EXPECT_FALSE(Log::Contains("could not be read"));
    EXPECT_TRUE(Log::Contains("could not be saved"));
    EXPECT_NE(store->FindString("Last Updated"), "cloud stamp") << "the stamp follows the file";
}

// A local copy damaged after it was saved: by the time the same feed has been downloaded again
// the file is whole, so the next run starts from it, whether or not the feed is the shipped one.
TEST_F(Refresh, ADownloadOfTheSameFeedRepairsADamagedLocalFile) {
    for (std::string stamp : {"cloud stamp", "2026-12-01T09:00:00.000Z"}) {
        SCOPED_TRACE(stamp);
        engine.reset();
        World::Unload();
        Log::Clear();
        const std::string downloaded = test::MakeFeed(stamp, 2, "Cloud");
        Serve(downloaded);
        UseFeed("/feed");
        store->SetString("Last Updated", stamp);
        platform.files->WriteData("Levels.xml", Cipher::Encrypt(downloaded).substr(0, 40));  // cut short
        StartAndRefresh("Cloud data creation success!");
        EXPECT_EQ(store->FindString("Last Updated"), stamp);
        auto file = LocalFile();
        ASSERT_TRUE(file);
        auto plain = Cipher::Decrypt(*file);
        ASSERT_TRUE(plain) << "the file deciphers again";
        EXPECT_NE(plain->find("<updated>" + stamp + "</updated>"), std::string::npos) << "and holds that feed";
        // The next run starts from the repaired file.
        engine.reset();
        World::Unload();
        Log::Clear();
        platform.settings.Set("levels_feed_url", "");
        StartWorld();
        EXPECT_TRUE(Log::Contains("Local Levels Loaded!"));
        EXPECT_FALSE(Log::Contains("damaged"));
        EXPECT_GE(Titles().size(), 2u);
    }
}

TEST_F(Refresh, FramesKeepRunningWhileTheServerIsSlow) {
    Serve(test::MakeFeed("slow stamp", 1, "Slow"));
    UseFeed("/slow");
    StartWorld();
    auto titles = Titles();
    ASSERT_TRUE(RunUntil([&] {
        std::lock_guard lock(mutex);
        return slowEntered;
    }));
    // The server holds the answer; the game goes on drawing frames meanwhile.
    int64_t before = engine->FrameCount();
    RunFrames(60);
    EXPECT_EQ(engine->FrameCount(), before + 60);
    EXPECT_EQ(Titles(), titles);
    EXPECT_FALSE(Log::Contains("Data fetched from the cloud!"));
    Release();
    ASSERT_TRUE(RunUntil([&] { return Log::Contains("Cloud data creation success!"); }));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Slow 0"}));
}

}  // namespace
}  // namespace pb
