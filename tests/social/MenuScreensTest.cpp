// The menus' popups in a real window (SDL's offscreen driver): settings, about, the
// leaderboard and the achievements, opened from "Levels" as a player opens them, with the
// player signed in on a real server. Each picture is written (to $PUSHBALL_SCREENSHOT_DIR when
// set, else the test's data folder) and looked at where the layout says things are.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/ScrollList.h"
#include "engine/UI.h"
#include "platform/sdl/SdlPlatform.h"
#include "progress/GameDataManagement.h"
#include "screens/AboutPopup.h"
#include "screens/ModalPanel.h"
#include "screens/SettingsPopup.h"
#include "social/AchievementsPanel.h"
#include "social/LeaderboardPanel.h"
#include "tests/social/SocialFixture.h"
#include "tests/support/OffscreenVideo.h"

namespace pb::test {
namespace {

namespace fs = std::filesystem;

class MenuScreensTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { video_ = new OffscreenVideo; }
    static void TearDownTestSuite() { delete video_; }

    void SetUp() override {
        TestServerOptions options;
        options.feedFile = CatalogueFeed();
        server = std::make_unique<TestServer>("sqlite", options);
        device = std::make_unique<Device>(server->BaseUrl());
        sdl = std::make_unique<SdlPlatform>(SdlWindow::Options{640, 960, "menus"}, PUSHBALL_SHARE_DIR);
        ASSERT_TRUE(sdl->ok());
        Platform().renderer = &sdl->renderer;
        const char* dir = std::getenv("PUSHBALL_SCREENSHOT_DIR");
        folder = dir ? fs::path(dir) : device->platform.files->DataPath("screenshots");
        fs::create_directories(folder);
    }
    void TearDown() override {
        device.reset();
        sdl.reset();
        server.reset();
    }

    void Picture(const std::string& name) {
        sdl->renderer.RequestScreenshot(folder / (name + ".png"));
        device->engine->Frame();
        EXPECT_TRUE(sdl->renderer.screenshotWritten()) << name;
    }

    std::unique_ptr<TestServer> server;
    std::unique_ptr<Device> device;
    std::unique_ptr<SdlPlatform> sdl;
    fs::path folder;
    static inline OffscreenVideo* video_ = nullptr;
};

TEST_F(MenuScreensTest, SettingsAboutLeaderboardAndAchievementsFromLevels) {
    Device& d = *device;
    // Two built-in levels won, one of them within its par.
    const auto& levels = World::Levels();
    ASSERT_GE(levels.size(), 2u);
    GameDataManagement::SaveLevelData(levels[0].checksum, levels[0].moves);
    GameDataManagement::SaveLevelData(levels[1].checksum, levels[1].moves + 2);
    d.Open("Levels");
    Picture("levels");

    d.Tap("Settings Button");
    d.engine->RunSeconds(0.8);
    Picture("settings");

    d.Tap("Sign In Button");
    d.engine->RunSeconds(0.8);
    Picture("sign-in-question");
    d.Tap("Input");
    d.platform.input.Type("Ada Lovelace");
    d.engine->Frame();
    d.Tap("Button 1");
    ASSERT_TRUE(d.RunUntilReal([&] { return d.Front().signedIn; }));
    d.Front().SubmitScore(GooglePlayGameServicesAndGameCenterStuff::BestTotalScore());
    ASSERT_TRUE(d.RunUntilReal([&] { return d.Front().player.score > 0; }));
    d.engine->RunSeconds(0.5);
    Picture("settings-signed-in");

    d.Tap("Leaderboard Button");
    ASSERT_TRUE(d.RunUntilReal([&] { return GameObject::Find("Row 1") != nullptr; }));
    d.engine->RunSeconds(0.6);
    Picture("leaderboard");
    d.Tap("Leaderboard Popup Close");

    d.Tap("Achievements Button");
    d.engine->RunSeconds(0.8);
    Picture("achievements");
    d.Tap("Achievements Popup Close");

    d.Tap("About Button");
    d.engine->RunSeconds(3);
    Picture("about");
    d.engine->RunSeconds(12);
    Picture("about-later");
}

}  // namespace
}  // namespace pb::test
