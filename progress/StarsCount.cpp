/*
 * Keeps the star balance in the saved data and mirrors it on a label. The balance is not cached:
 * Add and Spend read it clamped, save the new figure and then refresh the label through Instance.
 * With no Instance the refresh is skipped, so grants and payments also work on a screen without a
 * counter.
 */
#include "progress/StarsCount.h"

#include <algorithm>
#include <string>

#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "engine/Tween.h"
#include "progress/GameDataManagement.h"

namespace pb {

StarsCount* StarsCount::Instance = nullptr;

int StarsCount::Balance() { return std::clamp(GameDataManagement::LoadStars(), 0, MAX_STARS); }

void StarsCount::Add(int stars, bool showNow) {
    if (stars <= 0) return;
    int balance = Balance();
    // Taking the smaller of the room left and the grant keeps the sum within the bound without
    // overflow: at 99990, adding 50 saves 99990 + 9 = 99999.
    GameDataManagement::SaveStars(balance + std::min(MAX_STARS - balance, stars));
    if (showNow) ShowArrival();
}

void StarsCount::ShowArrival() {
    UpdateValue();
    if (Instance) Instance->Pop();
}

bool StarsCount::Spend(int price) {
    int balance = Balance();
    if (balance < price) return false;
    GameDataManagement::SaveStars(balance - price);
    UpdateValue();
    return true;
}

void StarsCount::Awake() { Instance = this; }

// The balance is on show from the start on every screen that carries it.
void StarsCount::Start() {
    restScale_ = gameObject()->localScale;
    UpdateValue();
}

void StarsCount::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void StarsCount::OnCloned(const CloneMap& map) {
    balanceLabel = map.MapBehaviour(balanceLabel);
    starParticles = map.MapBehaviour(starParticles);
}

void StarsCount::Show() {
    if (!Instance) return;
    Instance->gameObject()->SetActive(true);
    UpdateValue();
}

void StarsCount::Hide() {
    if (Instance) Instance->gameObject()->SetActive(false);
}

void StarsCount::UpdateValue() {
    if (Instance && Instance->balanceLabel) Instance->balanceLabel->text = std::to_string(Balance());
}

void StarsCount::Tween() { Add(1); }

void StarsCount::Pop() {
    GameObject* o = gameObject();
    // A pop still running is stopped first, and the enlarged size comes from restScale_ rather
    // than the current scale, so quick grants in a row do not make the label grow.
    Tweens::Kill(o);
    o->localScale = {restScale_.x * 1.1f, restScale_.y * 1.1f, restScale_.z};
    Tweens::Scale(o, restScale_, 0.25f).SetUnscaled();
    if (starParticles) starParticles->Play();
}

}  // namespace pb
