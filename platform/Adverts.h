// The advertising service as the game uses it: interstitial, rewarded and banner placements.
// Notifications reach the listener on the main loop.
#pragma once

#include <string>

namespace pb {

enum class AdResult { Failed, Skipped, Finished };
enum class BannerPosition { TopCenter, BottomCenter };

class AdvertListener {
public:
    virtual ~AdvertListener() = default;
    virtual void OnAdsReady(const std::string& placement) = 0;
    virtual void OnAdsError(const std::string& message) = 0;
    virtual void OnAdsStart(const std::string& placement) = 0;
    virtual void OnAdsFinish(const std::string& placement, AdResult result) = 0;
};

class Adverts {
public:
    virtual ~Adverts() = default;
    virtual bool IsInitialized() const = 0;
    virtual void AddListener(AdvertListener* listener) = 0;
    virtual void RemoveListener(AdvertListener* listener) = 0;
    // Placements become ready over time after this.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    // Plays the advert over the game, then OnAdsFinish with Failed, Skipped or Finished.
    virtual void Show(const std::string& placement) = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& placement) = 0;
    // Hides the banner; with destroy false it can be shown again without loading.
    virtual void HideBanner(bool destroy) = 0;
};

}  // namespace pb
