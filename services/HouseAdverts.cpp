/*
 * Plays the part of an advertising service with adverts drawn by the game itself. After
 * Initialize, the view's calls to Tick count up to the ready time and the placements are
 * announced; Show then hands one advert to the view, which calls Closed when it ends. The
 * placement being shown is the shared state: while it is set, nothing else is ready.
 */
#include "services/HouseAdverts.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "services/HouseAdvertView.h"

namespace pb {

HouseAdverts::HouseAdverts(std::vector<std::string> placements, Timing timing)
    : placements_(std::move(placements)), timing_(timing) {}

HouseAdverts::~HouseAdverts() {
    // The view sits on a kept object and may outlive the service, so its pointer back is cleared.
    if (auto* view = view_.get()) view->service = nullptr;
}

void HouseAdverts::AddListener(AdvertListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void HouseAdverts::RemoveListener(AdvertListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

template <class F>
void HouseAdverts::Notify(F&& f) {
    // Working on a copy lets listeners change the list during the loop; the check against the live
    // list skips those removed since, and those added wait for the next round.
    auto listeners = listeners_;  // a listener may remove itself
    for (auto* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
}

HouseAdvertView* HouseAdverts::View() {
    // Created on first need, and only with an engine present; without one the result can be null.
    if (!view_ && Engine::CurrentOrNull()) {
        auto* root = GameObject::Create("House Adverts");
        GameObject::DontDestroyOnLoad(root);
        auto* view = root->AddComponent<HouseAdvertView>();
        view->service = this;
        view_ = view;
    }
    return view_.get();
}

void HouseAdverts::Initialize(const std::string& gameId, bool testMode) {
    if (initialized_) return;
    initialized_ = true;
    testMode_ = testMode;
    sinceStart_ = 0;
    View();
}

bool HouseAdverts::Knows(const std::string& placement) const {
    return std::find(placements_.begin(), placements_.end(), placement) != placements_.end();
}

bool HouseAdverts::IsReady(const std::string& placement) const {
    return initialized_ && ready_ && showing_.empty() && Knows(placement);
}

void HouseAdverts::Tick(float realSeconds) {
    if (!initialized_ || ready_) return;
    sinceStart_ += realSeconds;
    if (sinceStart_ < timing_.readyAfter) return;
    // Set before the announcement, so a listener that asks IsReady from OnAdsReady can hear true;
    // the early return above keeps the announcement from repeating.
    ready_ = true;
    for (auto& placement : placements_) Notify([&](AdvertListener& l) { l.OnAdsReady(placement); });
}

void HouseAdverts::Show(const std::string& placement) {
    auto* view = View();
    if (!IsReady(placement) || !view) {
        // Told on the next frame, as a real service would, so the caller has finished its call.
        std::string p = placement;
        if (auto* engine = Engine::CurrentOrNull())
            engine->Post([this, p] {
                Notify([&](AdvertListener& l) { l.OnAdsFinish(p, AdResult::Failed); });
            });
        return;
    }
    showing_ = placement;
    Notify([&](AdvertListener& l) { l.OnAdsStart(placement); });
    // The creatives alternate: the first advert is Editor, the second Community, the third Editor
    // again.
    view->Begin(shownCount_++ % 2 == 0 ? HouseAdvertView::Creative::Editor : HouseAdvertView::Creative::Community,
                testMode_, timing_.closableAfter, timing_.length);
}

void HouseAdverts::Closed(bool watchedToTheEnd) {
    if (showing_.empty()) return;
    // Cleared before listeners are told, so one of them can show the next advert from OnAdsFinish;
    // the local copy keeps the finished placement's name.
    std::string placement = std::exchange(showing_, {});
    AdResult result = watchedToTheEnd ? AdResult::Finished : AdResult::Skipped;
    Notify([&](AdvertListener& l) { l.OnAdsFinish(placement, result); });
}

void HouseAdverts::ShowBanner(const std::string& placement) {
    if (!IsReady(placement)) return;
    bannerShown_ = true;
    if (auto* view = View()) view->ShowBanner(testMode_, bannerPosition_);
}

void HouseAdverts::HideBanner(bool destroy) {
    bannerShown_ = false;
    if (auto* view = view_.get()) view->HideBanner();
}

}  // namespace pb
