#include "screens/ConfirmExitPopup.h"

#include "engine/Tween.h"
#include "play/GameController.h"
#include "screens/ScreenManager.h"

namespace pb {

ConfirmExitPopup* ConfirmExitPopup::Instance = nullptr;
bool ConfirmExitPopup::ready = false;

void ConfirmExitPopup::Awake() { Instance = this; }

void ConfirmExitPopup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ConfirmExitPopup::Popup() {
    ScreenManager::PopUp(gameObject());
    ready = false;
    GameObject* o = gameObject();
    o->localPosition.x = 0;
    o->localScale = {1.2f, 1.2f, 1.2f};
    Tweens::Scale(o, {1, 1, 1}, 0.5f);
    if (GameController::Instance) GameController::Instance->PauseGame();
}

void ConfirmExitPopup::Close() {
    gameObject()->localPosition.x = kAway;
    if (GameController::Instance) GameController::Instance->ResumeGame();
}

void ConfirmExitPopup::Exit() {
    gameObject()->localPosition.x = kAway;
    if (GameController::Instance) GameController::Instance->Back();
}

const MessageTable* ConfirmExitPopup::Messages() const {
    static const MessageTable table{{
        {"Close", [](Behaviour& b, const MessageArg&) { static_cast<ConfirmExitPopup&>(b).Close(); }},
        {"Popup", [](Behaviour& b, const MessageArg&) { static_cast<ConfirmExitPopup&>(b).Popup(); }},
        {"Exit", [](Behaviour& b, const MessageArg&) { static_cast<ConfirmExitPopup&>(b).Exit(); }},
    }};
    return &table;
}

}  // namespace pb
