/*
 * Runs the completion popup after a win. ClassicLevelComplete opens it, starts the score count,
 * records the result and starts PopGoldBalls, which pops the gold balls in turn by score. The
 * count and the ball routine run side by side, each on its own delays. The answers that load a
 * screen set the challenge-mode flag first.
 */
#include "progress/ClearedScript.h"

#include "engine/AudioSource.h"
#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "engine/Tween.h"
#include "layout/GameEvent.h"
#include "layout/ScreenNames.h"
#include "level/RunTimeValues.h"
#include "level/World.h"
#include "progress/CompletionPopup.h"
#include "progress/GameDataManagement.h"
#include "screens/PopupPresentation.h"
#include "screens/ScreenManager.h"

namespace pb {

ClearedScript* ClearedScript::Instance = nullptr;

void ClearedScript::Awake() { Instance = this; }

void ClearedScript::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Adds a source just when the object has none, so later calls find the one added here.
AudioSource* ClearedScript::Sound() {
    auto* source = GetComponent<AudioSource>();
    return source ? source : gameObject()->AddComponent<AudioSource>();
}

void ClearedScript::ClassicLevelComplete(int score) {
    completion::Open(gameObject(), others);
    // The balls start with no width or height, so PopBall can grow them; one whose score is not
    // reached stays invisible.
    for (GameObject* ball : {goldBall1, goldBall2, goldBall3})
        if (ball) ball->localScale = {0, 0, 1};

    // Shows 0 right away, because the tween starts after a delay of 1 s and then takes 2 s.
    ScoreTweenOnUpdateCallBack(0);
    Ref<ClearedScript> self(this);
    Tweens::Value(0, float(score), COUNT_TIME, [self](float value) {
        if (self) self->ScoreTweenOnUpdateCallBack(int(value));
    })
        .SetDelay(float(COUNT_WAIT))
        .SetEase(Ease::OutQuint)
        .SetLink(this);

    // The result is recorded now and does not wait for the animation; a missing level or move
    // counter is passed on as null or 0.
    completion::Record(playedLevel ? playedLevel() : nullptr, numberOfMoves ? numberOfMoves->Value : 0, score);
    StartRoutine(PopGoldBalls(BALL_WAIT));
}

void ClearedScript::ScoreTweenOnUpdateCallBack(int newValue) {
    if (scoreText) scoreText->text = std::to_string(newValue);
}

void ClearedScript::PopBall(GameObject* ball, const std::string& sound) {
    // A missing ball is skipped along with its sparkle and sound, while the routine keeps its
    // timing.
    if (!ball) return;
    Tweens::Scale(ball, {1, 1, 1}, BALL_TIME).SetEase(Ease::OutElastic);
    if (GameObject* sparkle = ball->FindChild("Star Particles"))
        if (auto* effect = sparkle->GetComponent<ParticleEmitter>()) effect->Play();
    if (!sound.empty()) Sound()->PlayOneShot(sound);
}

Routine ClearedScript::PopGoldBalls(double duration) {
    ScreenManager::PopUp(gameObject());
    co_await WaitForSeconds(completion::OPEN_WAIT);
    completion::Settle(others, FinalScore());
    co_await WaitForSeconds(completion::SETTLE_TIME);

    PopBall(goldBall1, goldBall1Sound);
    co_await WaitForSeconds(duration);
    // The score is read again at each test, and the limits are inclusive. With 12000 points this
    // test lets the second ball pop, and the next one stops the third.
    if (FinalScore() < SECOND_BALL_SCORE) co_return;
    PopBall(goldBall2, goldBall2Sound);
    co_await WaitForSeconds(duration);
    if (FinalScore() < THIRD_BALL_SCORE) co_return;
    PopBall(goldBall3, goldBall3Sound);
    co_await WaitForSeconds(duration);
    co_await WaitForSeconds(LAST_BALL_WAIT);

    completion::Pop(others, Sound(), shimmer);
}

void ClearedScript::NextLevel() {
    RunTimeValues::tryChallengeMode = false;
    ScreenManager* manager = ScreenManager::Instance();
    if (!manager) return;
    int next = RunTimeValues::currentLevel + 1;
    // The range test comes first, so the lock is not asked about a level beyond the catalogue:
    // with 100 levels, index 99 leads to 100 and so to the map.
    if (next < int(World::Levels().size()) && !GameDataManagement::IsLevelLocked(next)) {
        RunTimeValues::currentLevel = next;
        manager->LoadScene(ScreenNames::GAMEPLAY);
    } else {
        manager->LoadScene(ScreenNames::LEVEL_MAP);
    }
}

void ClearedScript::Close() {
    RunTimeValues::tryChallengeMode = false;
    if (ScreenManager* manager = ScreenManager::Instance())
        manager->LoadScene(RunTimeValues::isCommunityLevels ? ScreenNames::COMMUNITY_LEVELS : ScreenNames::LEVEL_MAP);
}

void ClearedScript::TryChallengeMode() {
    // The current level stays as it is, which makes the reload a replay of the same level.
    RunTimeValues::tryChallengeMode = true;
    if (ScreenManager* manager = ScreenManager::Instance()) manager->LoadScene(ScreenNames::GAMEPLAY);
}

void ClearedScript::RemoveFromScreen() { popup::Hide(gameObject()); }

const MessageTable* ClearedScript::Messages() const {
    // The table is static, so the returned pointer stays valid after the call. The cast relies on
    // the message being sent to an object of this class.
    static const MessageTable table{{
        {"Close", [](Behaviour& b, const MessageArg&) { static_cast<ClearedScript&>(b).Close(); }},
    }};
    return &table;
}

}  // namespace pb
