// The economy's popups in the real window, drawn by the game's SDL renderer: the prize wheel
// turning after a spin and coming to rest with the drawn segment under its pointer, the undo
// shop that the undo control opens at zero, the star popup over it when the stars are short, and
// the out-of-moves offer, the failed popup and the restart question.
// With PUSHBALL_KEEP_SCREENSHOTS naming a folder, the pictures are kept there for review.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Screens.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "level/RunTimeValues.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "progress/BoosterPopup.h"
#include "progress/ConfirmRestartPopup.h"
#include "progress/FailedPopup.h"
#include "progress/GameDataManagement.h"
#include "progress/Roulette.h"
#include "progress/SecondChanceOffer.h"
#include "progress/StarsPopup.h"
#include "progress/WheelTurner.h"
#include "screens/ScreenManager.h"
#include "services/AdsSettings.h"
#include "services/HouseAdverts.h"
#include "tests/support/Screenshot.h"

namespace pb::test {
namespace {

namespace fs = std::filesystem;

bool Light(Rgb c) { return c.r + c.g + c.b > 560; }

class EconomyWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    EconomyWindowTest() {
        store = InstallPreferenceStore(*platform.files);
        sdl = std::make_unique<SdlPlatform>(SdlWindow::Options{}, platform.files->ResourceFolder());
        sdl->Install(Platform());
        Platform().adverts = &adverts;
        RunTimeValues::Reset();
        ScreenManager::popups.clear();
        AdsSettings::Unload();
        const char* keep = std::getenv("PUSHBALL_KEEP_SCREENSHOTS");
        folder = keep ? fs::path(keep) : platform.files->DataPath("screenshots");
        fs::create_directories(folder);
    }
    ~EconomyWindowTest() override {
        AdsSettings::Unload();
        Platform().adverts = nullptr;
    }
    void Open(const std::string& screen) {
        RegisterScreens();
        engine.LoadScreenNow(screen);
        engine.RunSeconds(1);
    }
    Screenshot Shot(const std::string& name) {
        fs::path file = folder / (name + ".png");
        sdl->renderer.RequestScreenshot(file);
        engine.Frame();
        return Screenshot(file);
    }
    // Runs frames nobody needs to see drawn (the wheel takes seconds to come to rest) on the
    // headless renderer, then draws in the window again.
    template <class F>
    void Unseen(F&& run) {
        Platform().renderer = &platform.renderer;
        run();
        sdl->Install(Platform());
    }
    // Pixels of the design point in the 640 x 960 window.
    static int X(float x) { return int(320 + x); }
    static int Y(float y) { return int(480 - y); }
    // How many sampled pixels differ between two shots on a ring round the wheel's middle.
    static int Changed(const Screenshot& a, const Screenshot& b, Vec2 centre, float radius) {
        int changed = 0;
        for (int i = 0; i < 360; i += 3) {
            float rad = float(i) * 3.14159265f / 180;
            int x = X(centre.x + radius * std::cos(rad)), y = Y(centre.y + radius * std::sin(rad));
            Rgb p = a.At(x, y), q = b.At(x, y);
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
        }
        return changed;
    }

    HeadlessPlatform platform;
    std::unique_ptr<SqlitePreferenceStore> store;
    std::unique_ptr<SdlPlatform> sdl;
    HouseAdverts adverts{{"video", "rewardedVideo", "banner"}, HouseAdverts::Timing{0.2f, 1.0f, 2.0f}};
    Engine engine;
    fs::path folder;
};

TEST_F(EconomyWindowTest, TheWheelTurnsAfterASpinAndRestsWithTheDrawnSegmentUnderThePointer) {
    ASSERT_TRUE(sdl->ok());
    Open("Levels");
    Roulette* wheel = Roulette::Instance;
    ASSERT_TRUE(wheel);
    ASSERT_EQ(Roulette::tickets(), 1) << "the day's ticket";
    wheel->Popup();
    engine.RunSeconds(0.7);
    Screenshot open = Shot("wheel-open");
    ASSERT_TRUE(open.ok());
    EXPECT_GT(open.DistinctColours(), 2000u);
    EXPECT_TRUE(Light(open.At(X(-270), Y(-360)))) << "the popup's panel";

    const Vec2 centre = Vec2{0, 76} + wheel->gameObject()->GetComponent<UIElement>()->anchoredPosition;
    wheel->Claim();
    engine.RunFrames(20);
    Screenshot turning = Shot("wheel-turning");
    engine.RunFrames(3);
    Screenshot later = Shot("wheel-turning-later");
    EXPECT_GT(Changed(turning, later, centre, 150), 20) << "the wheel turns between frames";

    bool rests = false;
    Unseen([&] {
        rests = engine.RunUntil([&] { return wheel->wheelEnd->ActiveSelf(); }, 60 * 20);
        engine.RunSeconds(2);
    });
    ASSERT_TRUE(rests) << "the wheel never rests";
    Screenshot rest = Shot("wheel-rest");
    engine.RunFrames(10);
    Screenshot still = Shot("wheel-rest-later");
    EXPECT_LT(Changed(rest, still, centre, 190), 3) << "the wheel has stopped";

    // Just under the pointer lies the segment the draw picked: the wheel is painted dark and
    // light in turn, the segment at 0 to 45 degrees dark.
    float angle = WheelTurner::Instance->Angle();
    const Roulette::Segment* under = nullptr;
    for (const auto& segment : Roulette::SEGMENTS)
        if (std::fabs(std::remainder(angle - segment.angle, 360.f)) < 22.5f) under = &segment;
    ASSERT_TRUE(under);
    float middle = 90 - under->angle;
    bool light = int(std::fmod(middle + 360, 360) / 45) % 2 == 1;
    Rgb below = rest.At(X(centre.x + 12), Y(centre.y + 185));
    EXPECT_EQ(below.r > 110, light) << under->name << " reads " << below.r << "," << below.g << "," << below.b;
    EXPECT_EQ(Roulette::tickets(), 0);
}

TEST_F(EconomyWindowTest, TheUndoShopOpensAtZeroAndTheStarPopupOverItWhenStarsAreShort) {
    ASSERT_TRUE(sdl->ok());
    GameDataManagement::SaveUndo(0);
    GameDataManagement::SaveStars(18);
    Open("02 Gameplay");
    GameObject::Find("Undo")->GetComponent<Button>()->Click();
    engine.RunSeconds(0.7);
    ASSERT_TRUE(BuyUndosPopup::Instance && BuyUndosPopup::Instance->Shown());
    Screenshot shop = Shot("undo-shop");
    ASSERT_TRUE(shop.ok());
    EXPECT_TRUE(Light(shop.At(X(-200), Y(-150)))) << "the shop's panel";
    Rgb dimmed = shop.At(4, 480);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 260) << "the screen behind is dimmed";

    BuyUndosPopup::Instance->Buy();
    engine.RunSeconds(0.7);
    ASSERT_TRUE(StarsPopup::Instance->Shown());
    Screenshot stars = Shot("star-popup");
    // The big gold star of the balance, left of the number on it.
    Rgb star = stars.At(X(-30), Y(80));
    EXPECT_TRUE(star.r > 220 && star.g > 150 && star.r - star.b > 100) << star.r << "," << star.g << "," << star.b;
    EXPECT_EQ(GameDataManagement::LoadStars(), 18);
}

TEST_F(EconomyWindowTest, TheOutOfMovesOfferAndTheFailedPopupShowTheirPieces) {
    ASSERT_TRUE(sdl->ok());
    Open("02 Gameplay");
    OutOfMoves::Instance->Popup();
    engine.RunSeconds(0.7);
    Screenshot offer = Shot("out-of-moves");
    ASSERT_TRUE(offer.ok());
    Rgb buy = offer.At(X(-150), Y(-50));
    EXPECT_TRUE(buy.g > buy.r + 40 && buy.g > buy.b + 40) << "the green buy button: " << buy.r << "," << buy.g << "," << buy.b;
    Rgb giveUp = offer.At(X(-150), Y(-268));
    EXPECT_TRUE(giveUp.r > giveUp.b + 80) << "the orange give-up button: " << giveUp.r << "," << giveUp.g << "," << giveUp.b;

    OutOfMoves::Instance->GiveUp();
    engine.RunSeconds(0.7);
    Screenshot failed = Shot("failed");
    Rgb heart = failed.At(X(-22), Y(58));
    EXPECT_TRUE(heart.r > 180 && heart.g < 120) << "the heart: " << heart.r << "," << heart.g << "," << heart.b;

    FailedPopup::Instance->Retry();
    ConfirmRestartPopup::Instance->Popup();
    engine.RunSeconds(0.7);
    Screenshot restart = Shot("restart");
    EXPECT_TRUE(Light(restart.At(X(-200), Y(0))));
}

}  // namespace
}  // namespace pb::test
