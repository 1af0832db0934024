// The menus' popups in a real window (SDL's offscreen driver): settings, about, the
// leaderboard and the achievements, opened from "Levels" as a player opens them, with the
// player signed in on a real server. Each picture is written (to $PUSHBALL_SCREENSHOT_DIR when
// set, else the test's data folder) and looked at where the layout says things are.
#include <SDL.h>
#include <httplib.h>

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
#include "social/RatePopup.h"
#include "tests/social/SocialFixture.h"
#include "screens/FixArabicTextLabel.h"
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

    // Writes the picture and keeps its pixels for the checks.
    void Picture(const std::string& name) {
        sdl->renderer.RequestScreenshot(folder / (name + ".png"));
        sdl->renderer.CapturePixels(&pixels);
        device->engine->Frame();
        EXPECT_TRUE(sdl->renderer.screenshotWritten()) << name;
        ASSERT_EQ(pixels.size(), size_t(640 * 960 * 4)) << name;
    }
    struct Rgb {
        int r, g, b;
    };
    // The colour at a canvas point (the window is the 640 x 960 design itself).
    Rgb At(Vec2 canvas) const {
        int x = int(320 + canvas.x), y = int(480 - canvas.y);
        const uint8_t* p = &pixels[size_t(y * 640 + x) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb At(const std::string& object) const { return At(GameObject::Find(object)->Position().xy()); }
    static bool Light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    // Pixels of dark text on the light panels within a canvas rectangle.
    int InkIn(Vec2 centre, Vec2 size) const {
        int ink = 0;
        for (float y = centre.y - size.y / 2; y < centre.y + size.y / 2; ++y)
            for (float x = centre.x - size.x / 2; x < centre.x + size.x / 2; ++x) {
                Rgb c = At(Vec2{x, y});
                if (c.r + c.g + c.b < 450) ++ink;
            }
        return ink;
    }
    int InkOf(const std::string& object, Vec2 size) const { return InkIn(GameObject::Find(object)->Position().xy(), size); }

    // Another player on the server, with a name and a best total.
    void OtherPlayer(const std::string& name, int64_t score) {
        Account account = server->SignInAnonymously();
        httplib::Headers headers = {{"Authorization", "Bearer " + account.token}};
        auto client = server->Client();
        auto named = client.Put("/v1/games/player", headers, nlohmann::json{{"displayName", name}}.dump(), "application/json");
        auto scored = client.Put("/v1/games/scores/" + account.uid, headers, nlohmann::json{{"score", score}}.dump(),
                                 "application/json");
        ASSERT_TRUE(named && named->status == 200 && scored && scored->status == 200) << name;
    }

    std::vector<uint8_t> pixels;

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
    for (auto [name, score] : {std::pair{"Grace", 61000}, {"Linus", 52000}, {"Margaret", 44000}, {"Alan", 21000},
                               {"Barbara", 19000}, {"Edsger", 12000}})
        OtherPlayer(name, score);
    d.Open("Levels");
    Picture("levels");
    // The settings button sits in the header's top-right corner, white cog on blue.
    EXPECT_GT(GameObject::Find("Settings Button")->Position().x, 200);
    EXPECT_GT(GameObject::Find("Settings Button")->Position().y, 380);

    d.Tap("Settings Button");
    d.engine->RunSeconds(0.8);
    Picture("settings");
    EXPECT_TRUE(Light(At("Settings Popup"))) << "the panel covers the middle";
    EXPECT_GT(InkOf("Settings Popup Title", {240, 50}), 200) << "its title is drawn";
    EXPECT_GT(InkOf("Sign In Hint", {320, 60}), 200);
    EXPECT_GT(InkOf("Version", {100, 30}), 40);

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
    EXPECT_GT(InkOf("Player Name", {300, 40}), 200) << "the name is shown";

    d.Tap("Leaderboard Button");
    ASSERT_TRUE(d.RunUntilReal([&] { return GameObject::Find("Row 7") != nullptr; }));
    d.engine->RunSeconds(0.6);
    Picture("leaderboard");
    // Ada's 38,000 is fourth of seven: her row lit gold, the others plain or striped.
    auto shade = [&](const char* row) { return At(GameObject::Find(row)->Position().xy() + Vec2{60, 22}); };
    Rgb own = shade("Row 4"), other = shade("Row 3");
    EXPECT_GT(own.r, 230);
    EXPECT_LT(own.b, 190) << "the player's own row is lit gold";
    EXPECT_GT(other.b, 200) << "another player's row is not";
    EXPECT_GT(InkOf("Row 4", {440, 40}), 300) << "rank, name and score are drawn";
    d.Tap("Leaderboard Popup Close");

    d.Tap("Achievements Button");
    d.engine->RunSeconds(0.8);
    Picture("achievements");
    // Two reached (a win, and a gem), lit; the third dimmed.
    Rgb reached = At(GameObject::Find("Achievement first-win")->FindChild("Medal")->Position().xy() + Vec2{0, -8});
    Rgb locked = At(GameObject::Find("Achievement ten-wins")->FindChild("Medal")->Position().xy() + Vec2{0, -8});
    EXPECT_GT(reached.r + reached.g, locked.r + locked.g + 80);
    d.Tap("Achievements Popup Close");

    d.Tap("About Button");
    d.engine->RunSeconds(1);
    Picture("about");
    EXPECT_GT(InkIn(GameObject::Find("Credits")->Position().xy() + Vec2{0, 260}, {300, 60}), 300) << "the first rows show";
    // Scrolled to the end (the roll itself is the headless tests'): the thanks, the Arabic line
    // among them.
    ScrollList* credits = AboutPopup::Instance->creditsList;
    credits->StopAutoScroll();
    credits->ScrollTo(credits->MaxOffset());
    d.engine->RunSeconds(0.2);
    Picture("about-thanks");
    GameObject* arabic = nullptr;
    for (GameObject* row : credits->content->Children())
        if (row->GetComponent<FixArabicTextLabel>()) arabic = row;
    ASSERT_NE(arabic, nullptr);
    Rect window = GameObject::Find("Credits")->GetComponent<UIElement>()->CanvasRect();
    ASSERT_TRUE(window.Contains(arabic->Position().xy())) << "the Arabic line is in view";
    EXPECT_GT(InkOf(arabic->name, {300, 40}), 200);
    // Nothing of the credits is drawn outside the list.
    EXPECT_EQ(InkIn({0, window.y + window.h + 8}, {440, 12}), 0);
    EXPECT_EQ(InkIn({0, window.y - 8}, {440, 12}), 0);
}

TEST_F(MenuScreensTest, TheRatingRequestOverTheLevelAndACommunityLevelsShareButton) {
    Device& d = *device;
    RunTimeValues::currentLevel = 7;
    SharedLevelIndex::Game().Value = 7;
    d.Open("02 Gameplay");
    Picture("rating-request");
    ASSERT_TRUE(RatePopup::Instance);
    EXPECT_TRUE(Light(At("Rate Popup"))) << "the request is open in the middle";
    EXPECT_GT(InkOf("Rate Question", {400, 70}), 300);
    Rgb star = At("Rate Star 3");
    EXPECT_GT(star.r, 200);
    EXPECT_LT(star.b, 120) << "gold stars";

    std::vector<LevelInfo> community = {OneRowLevel(3, 2)};
    SharedLevelList::Game().levels = &community;
    SharedLevelIndex::Game().Value = 0;
    RunTimeValues::currentLevel = 0;
    RunTimeValues::isCommunityLevels = true;
    d.Open("02 Gameplay");
    Picture("community-level");
    GameObject* share = GameObject::Find("Share Level Button");
    ASSERT_NE(share, nullptr);
    Rgb face = At(share->Position().xy() + Vec2{-80, 20});
    EXPECT_GT(face.g, face.r) << "the green share button stands where the skip would";
    SharedLevelList::Game().levels = nullptr;
}

}  // namespace
}  // namespace pb::test
