// Every text a player can see, on every screen and in the popups over them, stands out from what
// is behind it by a contrast of at least 4.5 : 1 (the WCAG figure for ordinary text).
//
// Measured on real pictures: the screen is laid out by the game and drawn through the real SDL
// renderer with the built sprites, once without any text and once per text with that text alone.
// The pixels the text changes are its ink; under them the first picture holds what is behind it.
// Each ink pixel's contrast is that of the text's colour (laid over the background as its opacity
// says) against the background there; a text passes when nine in ten of its pixels pass. A text
// that something is drawn over (the board under a popup's dimming) is not meant to be read and
// is left out.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/Screens.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "level/RunTimeValues.h"
#include "level/World.h"
#include "level/LevelInfo.h"
#include "play/BlackBallDestroyer.h"
#include "play/GameController.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/RecordingRenderer.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "progress/ClearLevelModal.h"
#include "progress/ClearedScript.h"
#include "progress/GameDataManagement.h"
#include "progress/UnlockLevelsPopup.h"
#include "screens/BackButton.h"
#include "screens/ConfirmExitPopup.h"
#include "screens/AboutPopup.h"
#include "screens/SettingsPopup.h"
#include "services/HouseAdverts.h"
#include "social/AchievementsPanel.h"
#include "social/GooglePlayGameServicesAndGameCenterStuff.h"
#include "social/GooglePlaySignIn.h"
#include "social/GooglePlaySignOut.h"
#include "social/LeaderboardPanel.h"
#include "social/RatePopup.h"
#include "tests/support/OffscreenVideo.h"

namespace pb {
namespace {

constexpr double LEAST_CONTRAST = 4.5;

// Lays the screen out with the real renderer's sizes, keeps what the frame drew, draws nothing.
class Recorder : public RecordingRenderer {
public:
    explicit Recorder(SdlRenderer& real) : real_(real) { outputSize = real.OutputSize(); }
    Vec2 SpriteSize(const std::string& name) const override { return real_.SpriteSize(name); }

private:
    SdlRenderer& real_;
};

double Linear(double channel) {
    channel /= 255.0;
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double Luminance(double r, double g, double b) { return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b); }
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

template <class T>
T* Find() {
    for (const auto& object : Engine::Current().Objects())
        if (auto* found = object->GetComponent<T>()) return found;
    return nullptr;
}

struct Measure {
    std::string what;
    double contrast;  // what nine in ten of its ink pixels reach
};

class ContrastTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { video_ = new test::OffscreenVideo; }
    static void TearDownTestSuite() { delete video_; }

    void SetUp() override {
        store = InstallPreferenceStore(*headless.files);
        sdl = std::make_unique<SdlPlatform>(SdlWindow::Options{640, 960, "contrast"}, PUSHBALL_SHARE_DIR);
        ASSERT_TRUE(sdl->ok());
        recorder = std::make_unique<Recorder>(sdl->renderer);
        Platform().renderer = recorder.get();
        Platform().audio = &sdl->audio;
        World::Unload();
        RunTimeValues::Reset();
        engine = std::make_unique<Engine>();
        RegisterScreens();
    }
    void TearDown() override {
        engine.reset();
        World::Unload();
        Platform().renderer = &headless.renderer;
        Platform().audio = &headless.audio;
        recorder.reset();
        sdl.reset();
    }

    void Open(const std::string& screen, double seconds) {
        engine->LoadScreenNow(screen);
        engine->RunSeconds(seconds);
    }

    // The picture of the last frame's sprites with only the text at `onlyText` (-1: no text),
    // up to the item at `end`.
    std::vector<uint8_t> Draw(int onlyText, size_t end = SIZE_MAX) {
        SdlRenderer& r = sdl->renderer;
        r.BeginFrame();
        for (size_t i = 0; i < recorder->lastFrame.size() && i < end; ++i) {
            const auto& item = recorder->lastFrame[i];
            if (!item.isText)
                r.DrawSprite(item.sprite);
            else if (int(i) == onlyText)
                r.DrawText(item.text);
        }
        std::vector<uint8_t> pixels;
        r.CapturePixels(&pixels);
        r.EndFrame();
        return pixels;
    }

    // Every text the last frame showed in front of everything else, with its contrast. A text
    // something is drawn over (the board under a popup's dimming) is not meant to be read.
    std::vector<Measure> MeasureTexts() {
        std::vector<uint8_t> behind = Draw(-1);
        std::vector<Measure> measures;
        for (size_t i = 0; i < recorder->lastFrame.size(); ++i) {
            const auto& item = recorder->lastFrame[i];
            if (!item.isText || item.text.text.empty() || item.text.color.a <= 0.01f) continue;
            std::vector<uint8_t> with = Draw(int(i)), front = Draw(int(i), i + 1);
            const Color c = item.text.color;
            std::vector<double> contrasts;
            size_t covered = 0;
            for (size_t p = 0; p + 3 < behind.size(); p += 4) {
                auto difference = [p](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
                    return std::abs(a[p] - b[p]) + std::abs(a[p + 1] - b[p + 1]) + std::abs(a[p + 2] - b[p + 2]);
                };
                if (difference(with, behind) < 48) continue;
                if (difference(with, front) > 24) ++covered;
                double r = behind[p], g = behind[p + 1], b = behind[p + 2];
                double background = Luminance(r, g, b);
                double text = Luminance(c.r * 255 * c.a + r * (1 - c.a), c.g * 255 * c.a + g * (1 - c.a),
                                        c.b * 255 * c.a + b * (1 - c.a));
                contrasts.push_back(Contrast(text, background));
            }
            if (contrasts.size() < 8 || covered > contrasts.size() / 5) continue;  // hidden, or behind a layer
            std::nth_element(contrasts.begin(), contrasts.begin() + contrasts.size() / 10, contrasts.end());
            measures.push_back({item.text.object + " \"" + item.text.text + "\"", contrasts[contrasts.size() / 10]});
        }
        return measures;
    }

    void ExpectReadable(const std::string& scene) {
        auto measures = MeasureTexts();
        EXPECT_GE(measures.size(), 1u) << scene << ": no text measured";
        for (const auto& m : measures)
            if (m.contrast < LEAST_CONTRAST)
                ADD_FAILURE() << scene << ": " << m.what << " stands out by " << m.contrast << " : 1";
    }

    HeadlessPlatform headless;
    std::unique_ptr<SqlitePreferenceStore> store;
    std::unique_ptr<SdlPlatform> sdl;
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<Engine> engine;
    static inline test::OffscreenVideo* video_ = nullptr;
};

TEST_F(ContrastTest, Splash) {
    Open("Splash", 0.4);
    ExpectReadable("the splash");
}

TEST_F(ContrastTest, LevelsInEitherMode) {
    for (bool challenge : {false, true}) {
        SCOPED_TRACE(challenge ? "challenge" : "normal");
        GameDataManagement::ChallengeMode(challenge);
        Open("Levels", 1.5);
        ExpectReadable(challenge ? "\"Levels\" in challenge mode" : "\"Levels\" in normal mode");
    }
}

TEST_F(ContrastTest, GameplayAndItsPopups) {
    const std::pair<const char*, std::function<void()>> scenes[] = {
        {"the board", [] {}},
        {"the skip offer", [] { GameController::Instance->skipLevelAdButton->SetActive(true); }},
        {"the exit popup", [] { ConfirmExitPopup::Instance->Popup(); }},
        {"the exit question",
         [] {
             auto* back = Find<BackButton>();
             ASSERT_NE(back, nullptr);
             back->Back();
         }},
        {"the level-clear dialog",
         [] {
             auto* dialog = Find<ClearLevelModal>();
             ASSERT_NE(dialog, nullptr);
             dialog->Clear();
         }},
    };
    for (const auto& [scene, open] : scenes) {
        SCOPED_TRACE(scene);
        Open("02 Gameplay", 0.8);
        open();
        engine->RunSeconds(1.5);  // popups have faded in
        ExpectReadable(std::string("\"02 Gameplay\", ") + scene);
    }
}

// A level with a black ball shows the destroyer; touching the bomb shows its hint.
TEST_F(ContrastTest, TheBlackBallDestroyer) {
    const auto& levels = World::Levels();
    auto black = std::find_if(levels.begin(), levels.end(), [](const LevelInfo& level) {
        return level.dataAsString.find("30 ") != std::string::npos || level.dataAsString.find("230") != std::string::npos;
    });
    ASSERT_NE(black, levels.end());
    RunTimeValues::currentLevel = int(black - levels.begin());
    Open("02 Gameplay", 0.8);
    ASSERT_NE(BlackBallDestroyer::Instance, nullptr);
    BlackBallDestroyer::Instance->ToggleMode();
    engine->RunSeconds(0.8);
    ExpectReadable("\"02 Gameplay\" with the destroyer's hint");
}

// The game's own adverts, full screen and as a banner, over the play screen.
TEST_F(ContrastTest, HouseAdverts) {
    HouseAdverts house({"video", "banner"}, HouseAdverts::Timing{0.1f, 0.5f, 30.f});
    Platform().adverts = &house;
    Open("02 Gameplay", 0.3);
    house.Initialize("pushball", /*testMode=*/true);
    engine->RunSeconds(0.3);
    house.ShowBanner("banner");
    engine->RunSeconds(0.8);
    ExpectReadable("the banner advert");
    house.Show("video");
    engine->RunSeconds(1.0);
    ExpectReadable("the full-screen advert");
    engine.reset();
    Platform().adverts = nullptr;
}

// The menus' popups over "Levels", one case each (so they measure side by side): the settings
// signed out and in, about, the leaderboard and the achievements; and the rating request over a
// level.
class MenuContrastTest : public ContrastTest {
protected:
    void Over(const std::string& scene, const std::function<void()>& open) {
        Open("Levels", 0.8);
        open();
        engine->RunSeconds(1.5);  // grown in; the credits have started to roll
        ExpectReadable("\"Levels\", " + scene);
    }
};

TEST_F(MenuContrastTest, Settings) {
    Over("the settings", [] { SettingsPopup::Instance->Popup(); });
}

TEST_F(MenuContrastTest, SettingsSignedIn) {
    Over("the settings, signed in", [] {
        auto* front = GooglePlayGameServicesAndGameCenterStuff::Instance();
        front->signedIn = true;
        front->player.displayName = "Ada Lovelace";
        Find<GooglePlaySignIn>()->Hide();
        Find<GooglePlaySignOut>()->Show();
        SettingsPopup::Instance->Popup();
    });
}

TEST_F(MenuContrastTest, About) {
    Over("about", [] { AboutPopup::Instance->Popup(); });
}

TEST_F(MenuContrastTest, Leaderboard) {
    Over("the leaderboard", [] { LeaderboardPanel::Instance->Popup(); });
}

TEST_F(MenuContrastTest, Achievements) {
    Over("the achievements", [] { AchievementsPanel::Instance->Popup(); });
}

TEST_F(MenuContrastTest, RatingRequest) {
    RunTimeValues::currentLevel = 7;
    Open("02 Gameplay", 1.2);
    ASSERT_NE(RatePopup::Instance, nullptr);
    ExpectReadable("\"02 Gameplay\", the rating request");
}

// The map's flow: the start screen, the map and its unlock popup, and the map's play screen with
// its completion popup, won within the best count and above it.
TEST_F(ContrastTest, TheMapsFlow) {
    Open("01 Start Screen", 0.8);
    ExpectReadable("\"01 Start Screen\"");
    Open("02 Levels", 1.5);
    ExpectReadable("\"02 Levels\"");
    ASSERT_NE(UnlockLevelsPopup::Instance, nullptr);
    UnlockLevelsPopup::Instance->Popup(3);
    engine->RunSeconds(0.8);
    ExpectReadable("\"02 Levels\", the unlock popup");
    for (bool withinBest : {true, false}) {
        SCOPED_TRACE(withinBest);
        Open("Semi Gameplay", 0.8);
        if (!withinBest) ExpectReadable("\"Semi Gameplay\"");
        auto* cleared = Find<ClearedScript>();
        ASSERT_NE(cleared, nullptr);
        GameController::Instance->finalScore = withinBest ? 20000 : 12000;
        cleared->ClassicLevelComplete(GameController::Instance->finalScore);
        GameObject::Find("Challenge Button")->localScale = withinBest ? Vec3{0, 0, 1} : Vec3{1, 1, 1};
        GameObject::Find("Par Reached")->SetActive(withinBest);
        engine->RunSeconds(5);
        ExpectReadable(withinBest ? "the completion popup, within the best count" : "the completion popup, above it");
    }
}

TEST_F(ContrastTest, ShowcaseScreens) {
    for (const char* screen : {"Showcase", "Showcase Dialog"}) {
        Open(screen, 0.8);
        ExpectReadable(screen);
    }
}

}  // namespace
}  // namespace pb
