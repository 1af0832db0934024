/*
 * Stateless steps for a completion popup: Open collapses the other content, Settle tweens it to a
 * resting size, and Pop springs it to full size with a sound; the caller spaces them out in time.
 */
#include "progress/CompletionPopup.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "level/LevelInfo.h"
#include "level/RunTimeValues.h"
#include "platform/Log.h"
#include "progress/GameDataManagement.h"
#include "screens/PopupPresentation.h"

namespace pb::completion {

void Open(GameObject* popup, GameObject* others) {
    popup::Show(popup);
    if (others) others->localScale = {0, 0, 1};
}

void Record(const LevelInfo* level, int result, int score) {
    // `result` is what gets stored, under the level's checksum; `score` goes only to the log.
    if (level) GameDataManagement::SaveLevelData(level->checksum, result);
    Log::Info("Saved Level (" + std::to_string(RunTimeValues::currentLevel) + ") score: " + std::to_string(score));
}

void Settle(GameObject* others, int finalScore) {
    if (!others) return;
    // A final score of 20000 settles at 0.9, one of 19999 at 1.
    float size = finalScore >= SHRINK_SCORE ? SHRINK : 1;
    Tweens::Scale(others, {size, size, 1}, SETTLE_TIME);
}

void Pop(GameObject* others, AudioSource* sound, const std::string& shimmer) {
    if (others) Tweens::Scale(others, {1, 1, 1}, POP_TIME).SetEase(Ease::OutElastic);
    if (sound && !shimmer.empty()) sound->PlayOneShot(shimmer);
}

}  // namespace pb::completion
