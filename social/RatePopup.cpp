#include "social/RatePopup.h"

#include "engine/Engine.h"
#include "layout/GameEvent.h"
#include "layout/ScreenNames.h"
#include "level/RunTimeValues.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "progress/GameDataManagement.h"
#include "screens/ScreenManager.h"

namespace pb {

RatePopup* RatePopup::Instance = nullptr;

namespace {

// The older flow plays on "Semi Gameplay"; this build's players meet the request on
// "02 Gameplay", which pauses the same way.
bool OnPlayScreen() {
    const std::string& screen = Engine::Current().CurrentScreen();
    return screen == ScreenNames::SEMI_GAMEPLAY || screen == ScreenNames::GAMEPLAY;
}

}  // namespace

bool RatePopup::AsksAfter(int lastFinishedLevel) {
    return lastFinishedLevel == 6 || lastFinishedLevel == 19 || lastFinishedLevel == 29;
}

void RatePopup::Awake() { Instance = this; }

void RatePopup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Routine RatePopup::AskIfDue() {
    // A play screen's controller sets the last level won when it starts; look after it has.
    co_await NextFrame();
    if (AsksAfter(RunTimeValues::lastFinishedLevel) && !GameDataManagement::IsRated()) Popup();
}

void RatePopup::Popup() {
    popupBefore = ScreenManager::GetPopup();
    Show();
    if (OnPlayScreen()) PauseGame();
}

void RatePopup::RateNow() {
    Log::Info("Rating...");
    GameDataManagement::SetRated(true);
    if (auto* settings = Platform().settings) OpenLink(settings->Get(STORE_LINK_SETTING));
}

void RatePopup::Rate() {
    RateNow();
    Close();
}

void RatePopup::DoNotAskAgain() {
    Log::Info("Don't ask me again.");
    GameDataManagement::SetRated(true);
    Close();
}

void RatePopup::RemindMeLater() {
    Log::Info("Remind me later.");
    Close();
}

// A second close (the stale entry the popup stack keeps) does nothing: the stack was already
// given back its popup, and the level resumed.
void RatePopup::Close() {
    if (!Shown()) return;
    Hide();
    StartRoutine(AfterClosing());
}

Routine RatePopup::AfterClosing() {
    co_await WaitForEndOfFrame();
    if (GameObject* before = popupBefore.get()) ScreenManager::PopUp(before);
    else if (OnPlayScreen()) ResumeGame();
}

}  // namespace pb
