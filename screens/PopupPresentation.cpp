/*
 * Presents popups by their x position alone: no flag is stored here, so a popup counts as shown
 * exactly when its x is 0, and moving it to any other x counts as hiding it.
 */
#include "screens/PopupPresentation.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "screens/ScreenManager.h"

namespace pb::popup {

void Show(GameObject* popup) {
    ScreenManager::PopUp(popup);
    MoveTo(popup, 0);
    Tweens::Kill(popup);  // a popup shown again while it grows starts its grow afresh
    // Set before the tween starts, so a repeated showing begins at 1.2 again and settles to 1 over
    // half a second.
    popup->localScale = {GROW_FROM, GROW_FROM, GROW_FROM};
    Tweens::Scale(popup, {1, 1, 1}, GROW_TIME);
}

void Hide(GameObject* popup) { MoveTo(popup, AWAY); }

void MoveTo(GameObject* popup, float x) {
    if (auto* rect = popup->GetComponent<UIElement>())
        rect->anchoredPosition.x = x;
    else
        popup->localPosition.x = x;
}

void MoveTo(GameObject* popup, float x, float y) {
    MoveTo(popup, x);
    if (auto* rect = popup->GetComponent<UIElement>())
        rect->anchoredPosition.y = y;
    else
        popup->localPosition.y = y;
}

float X(const GameObject* popup) {
    if (auto* rect = popup->GetComponent<UIElement>()) return rect->anchoredPosition.x;
    return popup->localPosition.x;
}

bool IsShown(const GameObject* popup) { return X(popup) == 0; }

}  // namespace pb::popup
