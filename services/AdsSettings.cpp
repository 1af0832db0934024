/*
 * Keeps one loaded settings record and stands between the screens and the advertising service.
 * Load builds the record and, if the service is not yet initialised, registers it as a listener
 * and starts the service. Requests go out through the Show methods and answers come back through
 * the OnAds notifications. A completion callback waits in the record between the two, in one slot
 * for the rewarded video and another for the rest; a request that is not shown answers false
 * straight away.
 */
#include "services/AdsSettings.h"

#include <algorithm>

#include "layout/GameEvent.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Settings.h"

namespace pb {

std::unique_ptr<AdsSettings> AdsSettings::Instance;
std::shared_ptr<bool> AdsSettings::loadRequest;

// A function-local static outlives each settings record, so listeners stay attached across Unload
// and a later Load.
GameEvent& AdsSettings::BannerAdReadyEvent() {
    static GameEvent event("Banner Ad Ready");
    return event;
}

GameEvent& AdsSettings::RewardVideoAdReadyEvent() {
    static GameEvent event("Reward Video Ad Ready");
    return event;
}

std::unique_ptr<AdsSettings> AdsSettings::FromSettings(const Settings& settings) {
    auto ads = std::make_unique<AdsSettings>();
    ads->gameIdAndroid = settings.Get("ads_game_id_android");
    ads->gameIdApple = settings.Get("ads_game_id_apple");
    ads->videoPlacementId = settings.Get("ads_video_placement");
    ads->rewardedVideoPlacementId = settings.Get("ads_rewarded_placement");
    ads->bannerPlacementId = settings.Get("ads_banner_placement");
    // At least 1, because ShowAd takes the counter modulo this value and zero would divide by
    // zero.
    ads->adsFrequency = std::max(1, settings.GetInt("ads_frequency", 1));
    ads->testMode = settings.GetBool("ads_test_mode", false);
    ads->bannerAdReady = &BannerAdReadyEvent();
    ads->rewardVideoAdReady = &RewardVideoAdReadyEvent();
    return ads;
}

Routine AdsSettings::Load() {
    if (loadRequest) {
        // The waiter keeps its own share of the flag, since the loader and Unload both reset the
        // static pointer; either one sets the flag to false first, which releases the waiters.
        auto pending = loadRequest;
        auto loaded = [pending] { return !*pending; };
        co_await WaitUntil(loaded);
        co_return;
    }
    if (Instance) co_return;
    auto request = std::make_shared<bool>(true);
    loadRequest = request;
    // The settings file was read at start-up; taking the record in a frame later keeps the
    // screen's first frame free of service start-up.
    co_await NextFrame();
    // Unload may have run during the wait, and another Load may have begun after it. Comparing the
    // pointer with this call's own request catches both, so only the current load creates the
    // record.
    if (loadRequest != request) co_return;  // unloaded meanwhile
    Settings none;
    Instance = FromSettings(Platform().settings ? *Platform().settings : none);
    Instance->InitAdvertisements();
    *request = false;
    loadRequest.reset();
}

void AdsSettings::Unload() {
    if (loadRequest) *loadRequest = false;
    loadRequest.reset();
    Instance.reset();
}

AdsSettings::~AdsSettings() {
    // The service was given a plain pointer to this record, so it must be withdrawn before the
    // record goes.
    if (auto* service = Platform().adverts) service->RemoveListener(this);
}

void AdsSettings::InitAdvertisements() {
    auto* service = Platform().adverts;
    if (!service || service->IsInitialized()) return;
    Log::Info("Initialising adverts");
    const std::string& gameId = RUNS_ON_IOS ? gameIdApple : gameIdAndroid;
    service->AddListener(this);
    service->Initialize(gameId, testMode);
    adsCounter = 0;
}

bool AdsSettings::IsReady(const std::string& placement, const char* what) const {
    auto* service = Platform().adverts;
    // An unset placement id counts as not ready without asking the service.
    bool ready = service && !placement.empty() && service->IsReady(placement);
    Log::Info(std::string(what) + (ready ? " is ready" : " is not ready"));
    return ready;
}

bool AdsSettings::AdIsReady() const { return IsReady(videoPlacementId, "Video advert"); }
bool AdsSettings::RewardAdIsReady() const { return IsReady(rewardedVideoPlacementId, "Rewarded video advert"); }
bool AdsSettings::BannerAdIsReady() const { return IsReady(bannerPlacementId, "Banner advert"); }

void AdsSettings::ShowAd() {
    ShowAd([](bool) {});
}

void AdsSettings::ShowAd(std::function<void(bool)> completionCallback) {
    Log::Info("Video advert requested");
    if (AdIsReady()) {
        ++adsCounter;
        // Only requests made while a video is ready are counted. With adsFrequency 3, the first
        // two answer false and the third is shown, as 3 % 3 is 0.
        if (adsCounter % adsFrequency == 0) {
            // Stored before Show, because OnAdsFinish looks for the callback here.
            onAdCompleted = std::move(completionCallback);
            Platform().adverts->Show(videoPlacementId);
            return;
        }
        Log::Info("The video advert is shown next time");
    }
    if (completionCallback) completionCallback(false);
}

void AdsSettings::ShowRewardAd(std::function<void(bool)> completionCallback) {
    Log::Info("Rewarded video advert requested");
    if (RewardAdIsReady()) {
        onRewardAdCompleted = std::move(completionCallback);
        Platform().adverts->Show(rewardedVideoPlacementId);
        return;
    }
    if (completionCallback) completionCallback(false);
}

void AdsSettings::ShowBannerAd() {
    if (!BannerAdIsReady()) return;
    auto* service = Platform().adverts;
    service->SetBannerPosition(BannerPosition::TopCenter);
    service->ShowBanner(bannerPlacementId);
}

void AdsSettings::HideBannerAds() {
    if (auto* service = Platform().adverts) service->HideBanner(false);
}

void AdsSettings::OnAdsReady(const std::string& placement) {
    Log::Info("Advert placement ready: " + placement);
    if (placement == videoPlacementId) return;
    if (placement == rewardedVideoPlacementId) {
        if (rewardVideoAdReady) rewardVideoAdReady->Invoke();
    } else if (placement == bannerPlacementId) {
        if (bannerAdReady) bannerAdReady->Invoke();
    }
}

void AdsSettings::OnAdsError(const std::string& message) { Log::Error("Advert error: " + message); }

void AdsSettings::OnAdsStart(const std::string& placement) { Log::Info("Advert started: " + placement); }

void AdsSettings::OnAdsFinish(const std::string& placement, AdResult result) {
    switch (result) {
        case AdResult::Finished: Log::Info("Advert " + placement + " finished: the player is rewarded"); break;
        case AdResult::Skipped: Log::Info("Advert " + placement + " skipped: no reward"); break;
        case AdResult::Failed: Log::Error("Advert " + placement + " failed"); break;
    }
    // The slot is emptied before the callback runs, so a callback that requests another advert can
    // store a new one without it being wiped afterwards.
    auto& slot = placement == rewardedVideoPlacementId ? onRewardAdCompleted : onAdCompleted;
    auto callback = std::move(slot);
    slot = nullptr;
    if (callback) callback(result == AdResult::Finished);
}

}  // namespace pb
