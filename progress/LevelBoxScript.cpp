/*
 * Runs one box of the level map, from joining the shared list LevelLocker::levelBoxes to the tap
 * that loads the play screen. Start reads the stored results, sets the stars and hooks the button
 * to LoadLevel. LevelLocker walks the shared list and may call LockLevel, which changes both the
 * box's look and what a tap does. LoadLevel hands the chosen index to the next screen through
 * RunTimeValues::currentLevel.
 */
#include "progress/LevelBoxScript.h"

#include "engine/AudioSource.h"
#include "engine/Graphics.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "layout/ScreenNames.h"
#include "level/RunTimeValues.h"
#include "level/World.h"
#include "platform/Log.h"
#include "progress/GameDataManagement.h"
#include "progress/LevelLocker.h"
#include "progress/LevelsScript.h"
#include "progress/UnlockLevelsPopup.h"
#include "screens/ScreenManager.h"

namespace pb {

void LevelBoxScript::OnEnable() { LevelLocker::levelBoxes.push_back(this); }

void LevelBoxScript::OnDisable() {
    // Expired references are swept out along with this box.
    std::erase_if(LevelLocker::levelBoxes, [this](const Ref<LevelBoxScript>& box) { return !box || box.get() == this; });
}

void LevelBoxScript::Start() {
    const auto& levels = World::Levels();
    // A box past the end of the catalogue has no level to play.
    if (XmlLevelID < 0 || XmlLevelID >= int(levels.size())) {
        gameObject()->SetActive(false);
        return;
    }
    // Players see numbers from 1, so index 0 is named and labelled "1".
    gameObject()->name = std::to_string(XmlLevelID + 1);
    if (levelNumberText) levelNumberText->text = gameObject()->name;
    levelInfo = levels[XmlLevelID];
    // The last level of the catalogue has no successor; reading 0 for it lets its box celebrate
    // too.
    proceedingLevelScore = XmlLevelID + 1 < int(levels.size()) ? GameDataManagement::LoadLevelData(XmlLevelID + 1) : 0;
    int lastWon = RunTimeValues::lastFinishedLevel;
    if (lastWon >= 0 && lastWon < int(levels.size())) lastFinishedLevelScore = GameDataManagement::LoadLevelData(lastWon);
    score = GameDataManagement::LoadLevelData(levelInfo.checksum);

    GameObject* starObjects[] = {star1, star2, star3};
    for (GameObject* star : starObjects)
        if (star) star->SetActive(false);
    // Results are move counts, so a won level shows one star; only results of 10000 and 20000
    // and more show two and three. A skipped level (-1) shows one.
    stars = score == 0 ? 0 : score > 19999 ? 3 : score > 9999 ? 2 : 1;
    for (int i = 0; i < stars; ++i)
        if (starObjects[i]) starObjects[i]->SetActive(true);

    // A skip (-1) fails the first test. After a win at index 4 with no result at 5, box 4
    // celebrates; once 5 is won or skipped, it stops.
    celebrates_ = lastFinishedLevelScore > 0 && XmlLevelID == lastWon && proceedingLevelScore == 0;
    if (celebrates_) {
        for (int i = 0; i < 3; ++i) {
            GameObject* star = starObjects[i];
            if (!star) continue;
            // Flattened first, so that each star stays unseen through its delay and then grows
            // from nothing. All three are tweened, but only those switched on above can be seen.
            star->localScale = {0, 0, star->localScale.z};
            Tweens::Scale(star, {1, 1, star->localScale.z}, STAR_POP_TIME)
                .SetDelay(STAR_POP_DELAYS[i])
                .SetEase(Ease::OutElastic);
        }
        if (!shimmerSound.empty()) Sound()->PlayOneShot(shimmerSound);
    }

    if (auto* button = GetComponent<Button>()) {
        // The handler holds a Ref and tests it, so a click that comes after the box is gone does
        // nothing.
        Ref<LevelBoxScript> self(this);
        button->onClick.push_back([self] {
            if (self) self->LoadLevel();
        });
    }
}

// Adds an AudioSource on first need, which is why callers use the result unchecked.
AudioSource* LevelBoxScript::Sound() {
    auto* source = GetComponent<AudioSource>();
    return source ? source : gameObject()->AddComponent<AudioSource>();
}

void LevelBoxScript::LoadLevel() {
    if (levelLocked) {
        Log::Info("Locked level " + std::to_string(XmlLevelID));
        // A tap during a swipe ends here, with no shake, sound or popup.
        if (LevelsScript::isSwiping) return;
        Tweens::ShakeRotation(gameObject(), LOCKED_SHAKE_TIME, {0, 0, LOCKED_SHAKE});
        Sound()->Play();
        if (UnlockLevelsPopup::Instance) UnlockLevelsPopup::Instance->Popup(XmlLevelID);
        return;
    }
    // Without a life the tap ends before the current level is changed.
    if (GameDataManagement::LoadLives() <= 0) return;
    RunTimeValues::currentLevel = XmlLevelID;
    Log::Info("Load level " + std::to_string(XmlLevelID));
    if (LevelsScript::isSwiping) return;
    // Emptied before the scene changes, so this map's boxes do not linger in the static list.
    LevelLocker::levelBoxes.clear();
    if (ScreenManager* manager = ScreenManager::Instance()) manager->LoadScene(ScreenNames::SEMI_GAMEPLAY);
}

void LevelBoxScript::LockLevel() {
    levelLocked = true;
    if (levelNumberText) levelNumberText->gameObject()->SetActive(false);
    if (iconClock && iconClock->Parent()) iconClock->Parent()->SetActive(false);
    if (GameObject* lock = gameObject()->FindChild("Container - Level/Container - Lock")) lock->SetActive(true);
    // The lock sits inside this container, so the container's picture is made transparent;
    // deactivating the container would hide the lock with it.
    if (GameObject* container = gameObject()->FindChild("Container - Level"))
        if (auto* picture = container->GetComponent<SpriteRenderer>()) picture->color = {1, 1, 1, 0};
    if (star1 && star1->Parent()) star1->Parent()->SetActive(false);
}

const MessageTable* LevelBoxScript::Messages() const {
    // Built on the first call and shared by all boxes, so the returned pointer stays valid.
    static const MessageTable table{{
        {"LoadLevel", [](Behaviour& b, const MessageArg&) { static_cast<LevelBoxScript&>(b).LoadLevel(); }},
    }};
    return &table;
}

}  // namespace pb
