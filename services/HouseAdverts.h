// Our own advertising service behind the advert interface: no network, only adverts of the
// game itself (the level editor, the community levels). Placements become ready a moment after
// the service starts; showing one covers the screen with a full-screen advert whose close
// button appears after a few seconds. Closing it early reports Skipped, watching it to the end
// reports Finished. In test mode every advert is marked as a test.
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "platform/Adverts.h"

namespace pb {

class HouseAdvertView;

class HouseAdverts : public Adverts {
public:
    struct Timing {
        float readyAfter = 1.5f;    // seconds from Initialize until the placements are ready
        float closableAfter = 3.f;  // seconds into an advert before it can be closed
        float length = 6.f;         // seconds an advert runs
    };

    explicit HouseAdverts(std::vector<std::string> placements, Timing timing);
    explicit HouseAdverts(std::vector<std::string> placements) : HouseAdverts(std::move(placements), Timing{}) {}
    ~HouseAdverts() override;

    bool IsInitialized() const override { return initialized_; }
    void AddListener(AdvertListener* listener) override;
    void RemoveListener(AdvertListener* listener) override;
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement) override;
    void SetBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
    void ShowBanner(const std::string& placement) override;
    void HideBanner(bool destroy) override;

    const Timing& timing() const { return timing_; }
    bool testMode() const { return testMode_; }
    bool Showing() const { return !showing_.empty(); }
    bool BannerShown() const { return bannerShown_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }

    // --- from the view, on the main loop ---
    void Tick(float realSeconds);
    void Closed(bool watchedToTheEnd);

private:
    bool Knows(const std::string& placement) const;
    HouseAdvertView* View();
    template <class F>
    void Notify(F&& f);

    std::vector<std::string> placements_;
    Timing timing_;
    std::vector<AdvertListener*> listeners_;
    bool initialized_ = false;
    bool testMode_ = false;
    bool ready_ = false;
    float sinceStart_ = 0;
    std::string showing_;
    int shownCount_ = 0;
    bool bannerShown_ = false;
    BannerPosition bannerPosition_ = BannerPosition::TopCenter;
    Ref<HouseAdvertView> view_;
};

}  // namespace pb
