/*
 * Trades a finished advert for stars. Popup refreshes the balance and offers the free button; Free
 * swaps the buttons, lowers the music and asks for the advert. The result comes back to
 * onAdViewedEvent, which restores the music in either case before it decides on the grant.
 */
#include "progress/StarsPopup.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "platform/Log.h"
#include "progress/StarsCount.h"
#include "screens/ScreenManager.h"
#include "services/AdsSettings.h"
#include "services/BackgroundMusic.h"

namespace pb {

StarsPopup* StarsPopup::Instance = nullptr;

void StarsPopup::Open() {
    if (Instance) Instance->Popup();
}

void StarsPopup::Awake() { Instance = this; }

void StarsPopup::Start() {
    if (!starsText)
        if (GameObject* current = GameObject::Find("Current Stars")) starsText = current->GetComponent<Label>();
    WriteBalance();
}

void StarsPopup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void StarsPopup::OnCloned(const CloneMap& map) {
    starsText = map.MapBehaviour(starsText);
    freeButton = map.Map(freeButton);
    laterButton = map.Map(laterButton);
}

void StarsPopup::WriteBalance() {
    if (starsText) starsText->text = std::to_string(StarsCount::Balance());
}

void StarsPopup::Popup() {
    WriteBalance();
    if (freeButton) freeButton->SetActive(true);
    if (laterButton) laterButton->SetActive(false);
    Show();
}

void StarsPopup::Close() {
    if (!Shown()) return;
    Hide();
}

void StarsPopup::CloseThePopUp() {
    // Leaves it to the screen manager's back step to close; without a manager nothing happens.
    if (ScreenManager* manager = ScreenManager::Instance()) manager->Back();
}

void StarsPopup::Free() {
    if (freeButton) freeButton->SetActive(false);
    if (laterButton) laterButton->SetActive(true);
    if (BackgroundMusic* music = BackgroundMusic::Instance()) music->ReduceVolume();
    // The result may arrive after the popup is gone, so the callback holds a Ref and tests it
    // before the call.
    Ref<StarsPopup> self(this);
    auto viewed = [self](bool watchedToTheEnd) {
        if (self) self->onAdViewedEvent(watchedToTheEnd);
    };
    // With no advert service the result is reported at once as not watched, which still brings the
    // music back and grants nothing.
    if (AdsSettings::Instance)
        AdsSettings::Instance->ShowRewardAd(viewed);
    else
        viewed(false);
}

void StarsPopup::onAdViewedEvent(bool watchedToTheEnd) {
    // Back to what the screen plays: the play screen keeps the menu music faded out.
    if (BackgroundMusic* music = BackgroundMusic::Instance())
        music->CheckLevelLoaded(Engine::Current().CurrentScreen());
    Log::Info(std::string("Free stars advert ") + (watchedToTheEnd ? "watched to the end" : "not finished"));
    // After an unfinished advert the later button stays; the next Popup puts the free button back.
    if (!watchedToTheEnd) return;
    // Add refreshes the counter's label but not this popup's own text, hence the WriteBalance
    // after it.
    StarsCount::Add(FREE_STARS);
    WriteBalance();
    // Another advert may follow for two stars more.
    if (freeButton) freeButton->SetActive(true);
    if (laterButton) laterButton->SetActive(false);
}

}  // namespace pb
