/*
 * Keeps the stock of destroyers and the on/off state of destruction mode, and animates the bomb
 * button to match. Start records the resting sizes, and the later animations work from those, not
 * from whatever size a tween has reached. ToggleMode is the one switch for the mode: it checks the
 * saved count and then hands over to ModeOn or ModeOff. Methods that change the count save it
 * first and then refresh the badge, which reads it back.
 */
#include "play/BlackBallDestroyer.h"

#include <string>

#include "board/LevelBuilder.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "engine/Tween.h"
#include "layout/ScreenNames.h"
#include "layout/StockText.h"
#include "level/RunTimeValues.h"
#include "platform/Log.h"
#include "progress/GameDataManagement.h"

namespace pb {

BlackBallDestroyer* BlackBallDestroyer::Instance = nullptr;
bool BlackBallDestroyer::blackBallDestructionMode = false;

namespace {
constexpr int FULL_SET = 3;
const Vec3 SPARK_ON_BOMB{22, 30, -30};
const Vec3 FAR_OFF_SCREEN{9999, 9999, 9999};
}  // namespace

int BlackBallDestroyer::destroyer() { return GameDataManagement::LoadDestroyer(); }
void BlackBallDestroyer::destroyer(int value) { GameDataManagement::SaveDestoryer(value); }

void BlackBallDestroyer::Awake() {
    Instance = this;
    blackBallDestructionMode = false;
}

// The pieces are handed over by the layout after the control is added, so their sizes are
// taken here.
void BlackBallDestroyer::Start() {
    fullScale_ = gameObject()->localScale;
    if (bomb) bombScale_ = bomb->localScale;
    if (description) {
        descriptionScale_ = description->localScale;
        // Folded to 1% of its width, the same shape ModeOff returns it to, so the first ModeOn has
        // something to unfold.
        description->localScale.x = descriptionScale_.x * 0.01f;
    }
    SetDestroyerString();
}

void BlackBallDestroyer::OnDestroy() {
    // A newer control may already have claimed Instance in its Awake; that one must stay.
    if (Instance == this) Instance = nullptr;
}

void BlackBallDestroyer::OnCloned(const CloneMap& map) {
    destroyerText = map.MapBehaviour(destroyerText);
    bomb = map.Map(bomb);
    description = map.Map(description);
    // A clone must not drive the original's sparks; its first ToggleMode makes its own on its own
    // bomb.
    sparkClone = nullptr;
}

void BlackBallDestroyer::SetDestroyerString() {
    if (!destroyerText) return;
    destroyerText->text = layout::StockText(destroyer());
}

void BlackBallDestroyer::GetFullSetOfDestroyers() {
    Log::Info("Getting " + std::to_string(FULL_SET) + " Destroyers");
    destroyer(destroyer() + FULL_SET);
    SetDestroyerString();
}

void BlackBallDestroyer::GetDestroyers(int amount) {
    Log::Info("Getting " + std::to_string(amount) + " Destroyers");
    destroyer(destroyer() + amount);
    SetDestroyerString();
}

// Has no lower limit of its own: GameController checks for a count above zero before it gets here.
void BlackBallDestroyer::DecreaseDestroyerByOne() {
    destroyer(destroyer() - 1);
    SetDestroyerString();
}

void BlackBallDestroyer::ToggleMode() {
    if (!sparkClone && spark && bomb) {
        GameObject* copy = GameObject::Instantiate(spark->gameObject(), bomb);
        copy->localPosition = SPARK_ON_BOMB;
        sparkClone = copy->GetComponent<ParticleEmitter>();
        if (sparkClone) sparkClone->Stop();
    }
    blackBallDestructionMode = !blackBallDestructionMode;
    // Only switching on is refused at zero. Spending the last destroyer takes the count from 1 to
    // 0 and then toggles true to false, so the mode ends without running the callbacks.
    if (destroyer() == 0 && blackBallDestructionMode) {
        blackBallDestructionMode = false;
        for (auto& open : outOfDestroyers) open();
    }
    if (blackBallDestructionMode)
        ModeOn();
    else
        ModeOff();
}

void BlackBallDestroyer::ModeOn() {
    if (sparkClone) sparkClone->Play();
    if (bomb) {
        // The pulse loops endlessly, so it has to be killed before another scale tween takes over
        // the bomb.
        Tweens::Kill(bomb);
        Vec3 pulse{bombScale_.x * 1.1f, bombScale_.y * 1.1f, bombScale_.z};
        Tweens::Scale(bomb, pulse, 0.7f).SetEase(Ease::Spring).SetLoops(-1, LoopType::Yoyo);
    }
    if (description) {
        Tweens::Kill(description);
        Tweens::Scale(description, descriptionScale_, 0.5f).SetEase(Ease::Spring);
    }
}

void BlackBallDestroyer::ModeOff() {
    if (bomb) {
        Tweens::Kill(bomb);
        Tweens::Scale(bomb, bombScale_, 0.2f).SetEase(Ease::InCubic);
    }
    if (sparkClone) sparkClone->Stop();
    if (description) {
        Tweens::Kill(description);
        Vec3 collapsed{descriptionScale_.x * 0.01f, descriptionScale_.y, descriptionScale_.z};
        Tweens::Scale(description, collapsed, 0.5f).SetEase(Ease::InBack);
    }
}

void BlackBallDestroyer::TurnOff() {
    // ToggleMode flips, so calling it with the mode already off would switch it on.
    if (blackBallDestructionMode) ToggleMode();
}

// The first three levels teach the basics; the destroyer only appears after them, and only on
// boards that have a black ball.
void BlackBallDestroyer::ShowDestroyerIfPossible() {
    GameObject* control = gameObject();
    // Levels count from 0, so indexes 0, 1 and 2 are the first three.
    if (!LevelBuilder::levelHasBlackBall || RunTimeValues::currentLevel <= 2) {
        control->SetPosition(FAR_OFF_SCREEN);
        return;
    }
    control->localScale = fullScale_ * 0.01f;
    control->SetActive(true);
    Tweens::Scale(control, fullScale_, 1.0f).SetEase(Ease::OutElastic);
}

void BlackBallDestroyer::HideDestroyerButton() {
    if (Engine::Current().CurrentScreen() == ScreenNames::LEVEL_MAP) return;
    gameObject()->SetActive(false);
}

}  // namespace pb
