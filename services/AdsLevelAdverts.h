// The play screen's adverts (the skip-level reward and the banner) through the advert
// settings.
#pragma once

#include "play/LevelAdverts.h"

namespace pb {

class AdsLevelAdverts : public LevelAdverts {
public:
    bool RewardAdIsReady() override;
    void ShowRewardAd(std::function<void(bool completed)> done) override;
    void HideBannerAds() override;
};

}  // namespace pb
