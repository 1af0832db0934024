// What the house advertising service shows: a full-screen advert over everything (with its
// countdown, progress bar and close button) and the banner. It lives on a kept interface root
// drawn above every screen, and gives the service its clock.
#pragma once

#include "engine/Behaviour.h"
#include "platform/Adverts.h"

namespace pb {

class HouseAdverts;
class Label;
class UIElement;

class HouseAdvertView : public Component<HouseAdvertView> {
public:
    enum class Creative { Editor, Community };
    static constexpr int SORTING_ORDER = 5000;

    HouseAdverts* service = nullptr;

    void Awake() override;
    void Update() override;

    void Begin(Creative creative, bool testMode, float closableAfter, float length);
    void ShowBanner(bool testMode, BannerPosition position);
    void HideBanner();
    // The player's close button (or the end of the advert).
    void Close();

    bool AdvertShown() const;
    bool CloseShown() const;
    GameObject* closeButton() const { return close_; }

private:
    void Build();
    void End(bool watchedToTheEnd);

    GameObject* advert_ = nullptr;
    GameObject* close_ = nullptr;
    GameObject* banner_ = nullptr;
    GameObject* editorPicture_ = nullptr;
    GameObject* communityPicture_ = nullptr;
    GameObject* testRibbon_ = nullptr;
    GameObject* bannerTest_ = nullptr;
    Label* title_ = nullptr;
    Label* line_ = nullptr;
    Label* countdown_ = nullptr;
    UIElement* progress_ = nullptr;
    float elapsed_ = 0, closableAfter_ = 0, length_ = 0;
    float savedTimeScale_ = 1;
    bool running_ = false;
};

}  // namespace pb
