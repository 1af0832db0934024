// What the play screen asks of the advert service: whether a rewarded advert is ready, showing
// one and hearing whether it was watched to the end, and hiding the banner on the way out.
// The controller uses the game's advert service (ServiceAdverts) unless the screen hands it
// another.
#pragma once

#include <functional>

namespace pb {

class LevelAdverts {
public:
    virtual ~LevelAdverts() = default;
    virtual bool RewardAdIsReady() = 0;
    // completed is true only when the player watched the advert to the end.
    virtual void ShowRewardAd(std::function<void(bool completed)> done) = 0;
    virtual void HideBannerAds() = 0;
};

}  // namespace pb
