#include "screens/PopupPresentation.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "screens/ScreenManager.h"

namespace pb::popup {

void MoveTo(GameObject* popup, float x) {
    if (!popup) return;
    if (auto* rect = popup->GetComponent<UIElement>())
        rect->anchoredPosition.x = x;
    else
        popup->localPosition.x = x;
}

Vec3 RestingPlace(GameObject* piece) {
    if (auto* e = piece->GetComponent<UIElement>()) return Vec3(e->anchoredPosition, piece->localPosition.z);
    return piece->localPosition;
}

void Park(GameObject* piece) {
    if (auto* e = piece->GetComponent<UIElement>()) e->anchoredPosition = {PARKED, PARKED};
    piece->localPosition = {PARKED, PARKED, PARKED};
}

void Unpark(GameObject* piece, Vec3 rest) {
    if (auto* e = piece->GetComponent<UIElement>()) {
        e->anchoredPosition = rest.xy();
        piece->localPosition.z = rest.z;
    } else {
        piece->localPosition = rest;
    }
}

void Show(GameObject* popup, float x) {
    if (!popup) return;
    ScreenManager::PopUp(popup);
    MoveTo(popup, x);
    popup->localScale = {GROW_FROM, GROW_FROM, GROW_FROM};
    Tweens::Scale(popup, {1, 1, 1}, GROW_TIME);
}

}  // namespace pb::popup
