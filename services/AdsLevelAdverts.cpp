/*
 * Forwards the play screen's advert calls to the loaded advert settings; while none are loaded, no
 * reward is ready and a reward request answers false at once.
 */
#include "services/AdsLevelAdverts.h"

#include "services/AdsSettings.h"

namespace pb {

bool AdsLevelAdverts::RewardAdIsReady() { return AdsSettings::Instance && AdsSettings::Instance->RewardAdIsReady(); }

void AdsLevelAdverts::ShowRewardAd(std::function<void(bool completed)> done) {
    if (AdsSettings::Instance)
        AdsSettings::Instance->ShowRewardAd(std::move(done));
    else if (done)
        done(false);
}

void AdsLevelAdverts::HideBannerAds() {
    if (AdsSettings::Instance) AdsSettings::Instance->HideBannerAds();
}

}  // namespace pb
