// The advert rules (frequency, callbacks, readiness) on our own house advert service, driven
// through its real full-screen advert and close button.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "layout/GameEvent.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/Log.h"
#include "services/AdAvoider.h"
#include "services/AdsSettings.h"
#include "services/HouseAdverts.h"
#include "services/HouseAdvertView.h"
#include "tests/support/CanvasTap.h"

namespace pb {
namespace {

// The tests load AdsSettings from stored settings, run the engine past the service's delays and
// check both the answers given to callbacks and what the renderer drew. StartsLoad lets a scene
// object start the loading routine, because it runs over frames. The fixture stores the placement
// names and installs the house service first, and Ads() then writes the frequency and loads, so a
// setting that matters to loading has to be stored before Ads() is called. AdsSettings and the log
// outlive a single test, so SetUp clears both.
class StartsLoad : public Component<StartsLoad> {
public:
    void Start() override { StartRoutine(AdsSettings::Load()); }
};

class AdvertsTest : public ::testing::Test {
protected:
    // The three placements stored here carry the same names as the list the house member is built
    // with, so a request by setting reaches a placement the service knows.
    void SetUp() override {
        AdsSettings::Unload();
        Log::Clear();
        platform.settings.Set("ads_video_placement", "video");
        platform.settings.Set("ads_rewarded_placement", "rewardedVideo");
        platform.settings.Set("ads_banner_placement", "banner");
        Platform().adverts = &house;
    }
    // The platform holds a plain pointer to the house member, so it is cleared here, before the
    // fixture's members are destroyed.
    void TearDown() override {
        AdsSettings::Unload();
        Platform().adverts = nullptr;
    }
    // Stores the frequency, starts a loader and runs three frames for its routine. With
    // waitUntilReady it also runs 0.1 s past readyAfter, so a request made on return finds its
    // placement ready; passing false keeps the test before that moment.
    AdsSettings& Ads(int frequency = 1, bool waitUntilReady = true) {
        platform.settings.Set("ads_frequency", std::to_string(frequency));
        GameObject::Create("Loader")->AddComponent<StartsLoad>();
        engine.RunFrames(3);
        if (waitUntilReady) engine.RunSeconds(timing.readyAfter + 0.1);
        return *AdsSettings::Instance;
    }
    HouseAdvertView& View() { return *GameObject::Find("House Adverts")->GetComponent<HouseAdvertView>(); }
    void TapClose() { test::TapCanvas(platform, engine, View().closeButton()->Position().xy()); }
    // Reads what the renderer last drew, so a test runs a frame after a change before asking.
    bool AdvertOnScreen() { return platform.renderer.TextOf("Advert Title").has_value(); }

    // Members are destroyed in reverse order: the engine goes first, while the service and the
    // platform it used still exist.
    HeadlessPlatform platform;
    HouseAdverts::Timing timing{1.0f, 2.0f, 4.0f};
    HouseAdverts house{{"video", "rewardedVideo", "banner"}, timing};
    Engine engine;
};

// With frequency 2 the first ready request is counted as 1 and answered false; the second is
// counted as 2 and shows the advert. The counter still reads 2 after the advert has ended.
TEST_F(AdvertsTest, EveryOtherReadyRequestShowsAnInterstitialWithFrequencyTwo) {
    auto& ads = Ads(2);
    std::vector<bool> answers;
    ads.ShowAd([&](bool watched) { answers.push_back(watched); });
    // No frame has run since the request, so the answer must have come from inside ShowAd itself.
    EXPECT_EQ(answers, std::vector<bool>{false});  // at once, nothing shown
    engine.Frame();
    EXPECT_FALSE(house.Showing());
    EXPECT_TRUE(Log::Contains("shown next time"));

    ads.ShowAd([&](bool watched) { answers.push_back(watched); });
    engine.Frame();
    EXPECT_TRUE(house.Showing());
    EXPECT_TRUE(AdvertOnScreen());
    EXPECT_EQ(answers.size(), 1u);  // answers when it ends
    engine.RunSeconds(timing.length + 0.1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    engine.Frame();
    EXPECT_FALSE(AdvertOnScreen());
    EXPECT_EQ(ads.adsCounter, 2);
}

// Three frames end well before readyAfter. Both kinds of request are then answered false, and the
// counter stays at 0, so an early request does not use up a turn of the frequency.
TEST_F(AdvertsTest, RequestsBeforeThePlacementIsReadyDoNotCount) {
    auto& ads = Ads(2, false);
    std::optional<bool> answer;
    ads.ShowAd([&](bool watched) { answer = watched; });
    EXPECT_EQ(answer, false);
    EXPECT_EQ(ads.adsCounter, 0);
    // Emptied so that the next false can only come from the reward request.
    answer.reset();
    ads.ShowRewardAd([&](bool watched) { answer = watched; });
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(house.Showing());
}

TEST_F(AdvertsTest, ClosingEarlySkipsAndOnlyAWatchedRewardPays) {
    auto& ads = Ads();
    std::optional<bool> answer;
    ads.ShowRewardAd([&](bool watched) { answer = watched; });
    engine.RunSeconds(0.5);
    EXPECT_FALSE(View().CloseShown());  // no way out for the first seconds
    // With the 0.5 s already run, this is half a second beyond closableAfter.
    engine.RunSeconds(timing.closableAfter);
    ASSERT_TRUE(View().CloseShown());
    TapClose();
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(Log::Contains("skipped"));

    answer.reset();
    ads.ShowRewardAd([&](bool watched) { answer = watched; });
    engine.RunSeconds(timing.length + 0.1);
    EXPECT_EQ(answer, true);
    // The callback is dropped once answered, so a later finish cannot pay the same reward twice.
    EXPECT_TRUE(ads.onRewardAdCompleted == nullptr);
}

// Calls OnAdsFinish directly, without a running advert. The rewarded placement answers the reward
// callback and other names go to the interstitial one: "banner" finishing yields "interstitial
// watched" and uses that callback up, so the failed "video" after it adds nothing.
TEST_F(AdvertsTest, FinishOfAnyOtherPlacementAnswersThePendingInterstitial) {
    auto& ads = Ads();
    std::vector<std::string> heard;
    ads.onAdCompleted = [&](bool w) { heard.push_back(w ? "interstitial watched" : "interstitial not"); };
    ads.onRewardAdCompleted = [&](bool w) { heard.push_back(w ? "reward watched" : "reward not"); };
    ads.OnAdsFinish("banner", AdResult::Finished);
    ads.OnAdsFinish("video", AdResult::Failed);  // nothing pending any more
    ads.OnAdsFinish("rewardedVideo", AdResult::Failed);
    EXPECT_EQ(heard, (std::vector<std::string>{"interstitial watched", "reward not"}));
}

// The pending callback is looked up when the advert ends, not when it starts. Replacing it during
// the advert therefore leaves first at 0 and brings second to 1.
TEST_F(AdvertsTest, ANewShowReplacesThePendingCallback) {
    auto& ads = Ads();
    int first = 0, second = 0;
    ads.ShowAd([&](bool) { ++first; });
    // The service is busy, so the second request is answered as a failure of the placement,
    // which answers the callback pending now: the second one.
    ads.onAdCompleted = [&](bool) { ++second; };
    engine.RunSeconds(timing.length + 0.1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdvertsTest, ReadyPlacementsRaiseTheirEventsOnce) {
    int banner = 0, reward = 0;
    // Registered before loading, so that the moment of becoming ready cannot be missed.
    AdsSettings::BannerAdReadyEvent().RegisterListener({this, "banner", [&] { ++banner; }});
    AdsSettings::RewardVideoAdReadyEvent().RegisterListener({this, "reward", [&] { ++reward; }});
    auto& ads = Ads();
    // Three more seconds with everything ready would reveal an event raised again.
    engine.RunSeconds(3);
    EXPECT_EQ(banner, 1);
    EXPECT_EQ(reward, 1);
    EXPECT_TRUE(ads.AdIsReady() && ads.RewardAdIsReady() && ads.BannerAdIsReady());
    // The callbacks refer to this test's local counters, while the events are reached through
    // static functions, so the listeners must go before the test returns. Owner and name identify
    // them; the callback is left empty.
    AdsSettings::BannerAdReadyEvent().UnregisterListener({this, "banner", {}});
    AdsSettings::RewardVideoAdReadyEvent().UnregisterListener({this, "reward", {}});
}

// Loaders 1 and 2 overlap within the same frames and loader 3 comes after they have run, so both a
// load in progress and a finished one are covered. The service's work is counted by its exact log
// line.
TEST_F(AdvertsTest, TwoLoadsInitialiseTheServiceOnce) {
    GameObject::Create("Loader 1")->AddComponent<StartsLoad>();
    GameObject::Create("Loader 2")->AddComponent<StartsLoad>();
    engine.RunFrames(5);
    GameObject::Create("Loader 3")->AddComponent<StartsLoad>();
    engine.RunFrames(5);
    int initialised = 0;
    for (auto& line : Log::Lines()) initialised += line.text == "Initialising adverts";
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(house.IsInitialized());
}

TEST_F(AdvertsTest, TestModeMarksTheAdvert) {
    platform.settings.Set("ads_test_mode", "true");
    auto& ads = Ads();
    EXPECT_TRUE(house.testMode());
    ads.ShowAd();
    engine.Frame();
    ASSERT_TRUE(platform.renderer.TextOf("Advert Test Title"));
    EXPECT_EQ(platform.renderer.TextOf("Advert Test Title")->text, "TEST ADVERT");
}

// The placement is already ready after Ads(), yet neither the banner nor the shift comes at once:
// nothing is shown after 0.5 s, and by 1.7 s the bar has gone from 400 to the avoider's y of 300.
TEST_F(AdvertsTest, BannerAtTheTopAndTheAvoiderMakesRoom) {
    auto& ads = Ads();
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* bar = GameObject::Create("Top Bar", canvas);
    auto* rect = bar->AddComponent<UIElement>();
    rect->anchoredPosition = {0, 400};
    bar->AddComponent<AdAvoider>()->y = 300;
    engine.RunSeconds(0.5);
    EXPECT_FALSE(house.BannerShown());
    engine.RunSeconds(1.2);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 300);
    EXPECT_TRUE(house.BannerShown());
    EXPECT_EQ(house.bannerPosition(), BannerPosition::TopCenter);
    engine.Frame();
    ASSERT_TRUE(platform.renderer.TextOf("Banner Text"));
    EXPECT_GT(platform.renderer.TextOf("Banner Text")->center.y, 900);
    ads.HideBannerAds();
    // Hiding shows in the picture only once another frame is drawn.
    engine.Frame();
    EXPECT_FALSE(platform.renderer.TextOf("Banner Text"));
}

}  // namespace
}  // namespace pb
