/*
 * Forwards the play screen's advert calls to the advert settings, looking them up anew at each
 * call, so the shared object can be used before they exist.
 */
#include "play/ServiceAdverts.h"

#include "services/AdsSettings.h"

namespace pb {

ServiceAdverts& ServiceAdverts::Shared() {
    static ServiceAdverts adverts;
    return adverts;
}

bool ServiceAdverts::RewardAdIsReady() { return AdsSettings::Instance && AdsSettings::Instance->RewardAdIsReady(); }

// Without settings the callback still runs, at once and with false; an empty one is skipped.
void ServiceAdverts::ShowRewardAd(std::function<void(bool completed)> done) {
    if (AdsSettings::Instance)
        AdsSettings::Instance->ShowRewardAd(std::move(done));
    else if (done)
        done(false);
}

void ServiceAdverts::HideBannerAds() {
    if (AdsSettings::Instance) AdsSettings::Instance->HideBannerAds();
}

}  // namespace pb
