/*
 * Shows and hides its own object through the popup helpers. Popup(level) records the pressed level
 * before showing; Close can be called directly or by name through the message table.
 */
#include "progress/UnlockLevelsPopup.h"

#include "engine/Engine.h"
#include "layout/ScreenNames.h"
#include "screens/PopupPresentation.h"
#include "screens/ScreenManager.h"

namespace pb {

UnlockLevelsPopup* UnlockLevelsPopup::Instance = nullptr;

void UnlockLevelsPopup::Awake() { Instance = this; }

void UnlockLevelsPopup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UnlockLevelsPopup::Popup() { popup::Show(gameObject()); }

void UnlockLevelsPopup::Popup(int level) {
    pressedLevel = level;
    Popup();
}

void UnlockLevelsPopup::Close() {
    ScreenManager* manager = ScreenManager::Instance();
    // Done before the branch, so the manager lets go of the popup whether the map is loaded or the
    // popup just hides.
    if (manager) manager->NullThePopup();
    if (Engine::Current().CurrentScreen() != ScreenNames::LEVEL_MAP) {
        if (manager) manager->LoadScene(ScreenNames::LEVEL_MAP);
        return;
    }
    popup::Hide(gameObject());
}

void UnlockLevelsPopup::GiveMoreLives() { popup::Hide(gameObject()); }

const MessageTable* UnlockLevelsPopup::Messages() const {
    // One table serves every instance, so each handler gets its target as an argument. "Popup"
    // here is the overload without a level and leaves pressedLevel as it was.
    static const MessageTable table{{
        {"Close", [](Behaviour& b, const MessageArg&) { static_cast<UnlockLevelsPopup&>(b).Close(); }},
        {"Popup", [](Behaviour& b, const MessageArg&) { static_cast<UnlockLevelsPopup&>(b).Popup(); }},
    }};
    return &table;
}

}  // namespace pb
