/*
 * Keeps the top bar's state while a level is on screen. Start copies the current level's record
 * and remembers the time icon's resting scale, which PulseTime later works from. HideRetryAndBack
 * and ShowRetryAndBack move two buttons by equal and opposite distances, with isHidden keeping
 * them in step.
 */
#include "play/GameplayTopbar.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "layout/ScreenNames.h"
#include "level/RunTimeValues.h"
#include "level/World.h"

namespace pb {

GameplayTopbar* GameplayTopbar::Instance = nullptr;

namespace {
constexpr float BUTTON_SLIDE = 200;
}

void GameplayTopbar::Awake() { Instance = this; }

void GameplayTopbar::OnDestroy() {
    // A newer bar may already have registered itself, and its entry must survive this one's
    // removal.
    if (Instance == this) Instance = nullptr;
}

void GameplayTopbar::OnCloned(const CloneMap& map) {
    // Without this the clone would act on the original's objects. The time icon is left out
    // because Start looks it up.
    timeContainer = map.Map(timeContainer);
    movesContainer = map.Map(movesContainer);
    retry = map.Map(retry);
    back = map.Map(back);
}

void GameplayTopbar::Start() {
    auto& levels = World::Levels();
    // A negative index reads as the first level; one past the end leaves levelInfo at its
    // defaults.
    int index = std::max(RunTimeValues::currentLevel, 0);
    if (index < int(levels.size())) levelInfo = levels[index];
    if (Engine::Current().CurrentScreen() == ScreenNames::LEVEL_EDITOR && movesContainer) movesContainer->SetActive(true);
    if (timeContainer) timeIcon_ = timeContainer->FindChild("Icon - Time");
    if (timeIcon_) timeIconScale_ = timeIcon_->localScale;
}

// Measured from the size the icon had when the screen started, so pulses in a row do not make
// it grow a little more each time.
void GameplayTopbar::PulseTime() {
    if (!timeIcon_) return;
    Vec3 rest = timeIconScale_ * 1.1f;
    Tweens::Kill(timeIcon_);
    // From a scale of 1 the icon jumps to 1.2, then settles at 1.1 and stays there.
    timeIcon_->localScale = timeIconScale_ * 1.2f;
    Tweens::Scale(timeIcon_, rest, 0.5f);
}

void GameplayTopbar::ShowRetryAndBack() {
    // Shifts are relative, so a second call without this guard would drop the buttons another 200.
    if (!retry || !back || !isHidden) return;
    for (GameObject* button : {retry, back})
        Tweens::MoveLocal(button, button->localPosition - Vec3(0, BUTTON_SLIDE, 0), 0.4f).SetEase(Ease::Spring);
    isHidden = false;
}

void GameplayTopbar::HideRetryAndBack() {
    if (!retry || !back || isHidden) return;
    for (GameObject* button : {retry, back}) button->localPosition = button->localPosition + Vec3(0, BUTTON_SLIDE, 0);
    isHidden = true;
}

}  // namespace pb
