/*
 * Builds the dialog for a won level: Clear picks the gem or the gold ball, plays the matching
 * sound and hands two or three answers to the modal panel. The back button is disabled when the
 * dialog is built, and each answer enables it again. Menu and next act in the callback of
 * WithAdvert, whatever result it reports. The actions hold a Ref to this component and test it,
 * because it may be gone by the time they run.
 */
#include "progress/ClearLevelModal.h"

#include "layout/GameEvent.h"
#include "layout/ScreenNames.h"
#include "level/LevelInfo.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "progress/GameDataManagement.h"
#include "screens/ModalPanel.h"
#include "screens/ScreenManager.h"
#include "services/AdsSettings.h"
#include "services/UISounds.h"

namespace pb {

namespace {

// Asks for an interstitial; without advert settings the answer is "not watched", at once.
void WithAdvert(std::function<void(bool)> then) {
    if (AdsSettings::Instance)
        AdsSettings::Instance->ShowAd(std::move(then));
    else
        then(false);
}

}  // namespace

// Without a list entry there is no best count to compare with, so the gem is given. Otherwise the
// limit is inclusive: with a best count of 12, 12 moves earn the gem and 13 do not.
bool ClearLevelModal::EarnsGem() const {
    int moves = movesCounter ? movesCounter->Value : 0;
    const std::vector<LevelInfo>* list = levelsList ? levelsList->levels : nullptr;
    int index = levelNumber ? levelNumber->Value : 0;
    if (!list || index < 0 || index >= int(list->size())) return true;
    return moves <= (*list)[index].moves;
}

void ClearLevelModal::Leave() {
    if (leaveEvent) leaveEvent->Invoke();
}

void ClearLevelModal::OpenLevel(int next) {
    auto* manager = ScreenManager::Instance();
    if (!manager) return;
    if (GameDataManagement::IsLevelLocked(next)) {
        manager->LoadScene(ScreenNames::LEVEL_MAP);
        return;
    }
    // The current level and the shared index are set together, before the load, so that they agree
    // on the new level. A locked level leaves both unchanged.
    RunTimeValues::currentLevel = next;
    SharedLevelIndex::Game().Value = next;
    manager->LoadScene(ScreenNames::GAMEPLAY);
}

void ClearLevelModal::Clear() {
    ScreenManager::DisableBackButton = true;
    bool gemEarned = EarnsGem();

    ModalPanelDetails details;
    details.question = "";
    details.iconImage = gemEarned ? gem : goldBall;
    if (auto* sounds = UISounds::Instance()) sounds->PlaySound(gemEarned ? gemSound : goldSound, 4);

    Ref<ClearLevelModal> self(this);
    EventButtonDetails menu;
    menu.buttonTitle = MENU_TITLE;
    menu.sound = SFX::Back;
    menu.action = [self] {
        ScreenManager::DisableBackButton = false;
        WithAdvert([self](bool) {
            if (self) self->Leave();
        });
    };
    details.button1Details = menu;

    EventButtonDetails retry;
    retry.buttonTitle = RETRY_TITLE;
    retry.action = [self] {
        ScreenManager::DisableBackButton = false;
        if (auto* panel = ModalPanel::Instance()) panel->ClosePanel();
        if (self && self->restartEvent) self->restartEvent->Invoke();
    };
    details.button2Details = retry;

    if (!RunTimeValues::isCommunityLevels) {
        EventButtonDetails next;
        next.buttonTitle = NEXT_TITLE;
        next.sound = SFX::Win;
        // The list is captured separately so the action can test for the end without this
        // component; the vector must therefore outlive the dialog.
        const std::vector<LevelInfo>* list = levelsList ? levelsList->levels : nullptr;
        next.action = [self, list] {
            // Indexes start at zero: in a list of 50, winning level 49 gives 50, which counts as
            // past the end. The number is fixed before the advert starts.
            int level = RunTimeValues::currentLevel + 1;
            ScreenManager::DisableBackButton = false;
            if (auto* panel = ModalPanel::Instance()) panel->ClosePanel();
            RunTimeValues::tryChallengeMode = false;
            // After the last level there is no next board to build: back to the start screen.
            bool past = list && level >= int(list->size());
            // OpenLevel is static and works without the component; leaving needs its event, so
            // that path tests self.
            WithAdvert([self, level, past](bool) {
                if (!past)
                    OpenLevel(level);
                else if (self)
                    self->Leave();
            });
        };
        details.button3Details = next;
    }

    if (auto* panel = ModalPanel::Instance()) panel->NewChoice(details);
    popupShown = true;
}

}  // namespace pb
