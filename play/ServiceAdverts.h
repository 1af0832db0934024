// The play screen's view of the advertising part: the loaded advert settings (AdsSettings),
// or, before they are loaded, no advert at all.
#pragma once

#include "play/LevelAdverts.h"

namespace pb {

class ServiceAdverts : public LevelAdverts {
public:
    static ServiceAdverts& Shared();
    bool RewardAdIsReady() override;
    void ShowRewardAd(std::function<void(bool completed)> done) override;
    void HideBannerAds() override;
};

}  // namespace pb
