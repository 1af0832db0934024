/*
 * Decides once, at start: if no banner is ready then, nothing moves and none is requested;
 * otherwise a routine waits, clears the space and asks for the banner.
 */
#include "services/AdAvoider.h"

#include "engine/Tween.h"
#include "engine/UI.h"
#include "services/AdsSettings.h"

namespace pb {

void AdAvoider::Start() {
    rect = GetComponent<UIElement>();
    avoiding_ = AdsSettings::Instance && AdsSettings::Instance->BannerAdIsReady();
    if (avoiding_) StartRoutine(Avoid());
}

Routine AdAvoider::Avoid() {
    co_await WaitForSeconds(1);
    if (!deactivate && rect) Tweens::AnchorPos(rect, {rect->anchoredPosition.x, y}, 0.5f).SetEase(Ease::InOutQuad);
    if (AdsSettings::Instance) AdsSettings::Instance->ShowBannerAd();
    // Hiding ends this routine, so it comes last.
    if (deactivate) gameObject()->SetActive(false);
}

}  // namespace pb
