// The advert settings and the one piece of code that talks to the advertising service
// (Platform().adverts): interstitials between levels shown on every adsFrequency-th request,
// the rewarded video that skips a level, and the banner. Callers pass a completion callback
// that hears true only for an advert watched to the end.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "platform/Adverts.h"

namespace pb {

class GameEvent;
class Settings;

class AdsSettings : public AdvertListener {
public:
    std::string gameIdAndroid;
    std::string gameIdApple;
    std::string videoPlacementId;
    std::string rewardedVideoPlacementId;
    std::string bannerPlacementId;
    int adsFrequency = 1;
    bool testMode = false;

    static std::unique_ptr<AdsSettings> Instance;
    // Set while the settings are being read; cleared when they are in place.
    static std::shared_ptr<bool> loadRequest;

    std::function<void(bool)> onAdCompleted;
    std::function<void(bool)> onRewardAdCompleted;
    int adsCounter = 0;
    GameEvent* bannerAdReady = nullptr;
    GameEvent* rewardVideoAdReady = nullptr;

    // The events the screens listen to; the loaded settings raise these.
    static GameEvent& BannerAdReadyEvent();
    static GameEvent& RewardVideoAdReadyEvent();

    // The settings record from the build settings (keys "ads_*"); the frequency is at least 1.
    static std::unique_ptr<AdsSettings> FromSettings(const Settings& settings);

    // Started by every screen manager when it starts: loads the settings once and initialises
    // the service; later calls wait for a load under way or return at once.
    static Routine Load();
    // Forgets the loaded settings (a fresh run, for tests).
    static void Unload();

    void InitAdvertisements();
    void ShowAd();
    void ShowAd(std::function<void(bool)> completionCallback);
    void ShowRewardAd(std::function<void(bool)> completionCallback);
    void ShowBannerAd();
    void HideBannerAds();
    bool AdIsReady() const;
    bool RewardAdIsReady() const;
    bool BannerAdIsReady() const;

    // Service notifications.
    void OnAdsReady(const std::string& placement) override;
    void OnAdsError(const std::string& message) override;
    void OnAdsStart(const std::string& placement) override;
    void OnAdsFinish(const std::string& placement, AdResult result) override;

    ~AdsSettings() override;

private:
    bool IsReady(const std::string& placement, const char* what) const;
};

}  // namespace pb
