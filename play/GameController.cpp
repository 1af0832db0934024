#include "play/GameController.h"

#include <algorithm>

#include "board/LevelBuilder.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/UsageStatistics.h"
#include "play/ParticleEffect.h"
#include "progress/GameDataManagement.h"
#include "screens/GameEvent.h"

namespace pb {

GameController* GameController::Instance = nullptr;
int GameController::bestMovesForCurrentLevel = 0;
float GameController::lastKnownTime = 0;

void GameController::Awake() { Instance = this; }

void GameController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameController::SetLevelInfo(LevelInfoPtr newLevelInfo) {
    if (!newLevelInfo) return;
    levelInfo = std::move(newLevelInfo);
    try {
        SetupNumberOfMoves(levelInfo->moves);
        if (Engine::Current().CurrentScreen() != "07 Level Editor") {
            Log::Info("INCREMENT THE NUMBER OF PLAYS HERE");
            if (!GameDataManagement::isCommunityLevels && Platform().usage)
                Platform().usage->CustomEvent("level_start", {{"level_index", GameDataManagement::currentLevel}});
        }
    } catch (const std::exception&) {
        Log::Info("Loading from storage issue. Numbers are filled manually instead.");
        SetupNumberOfMoves(0);
        SetupTimeCount(0);
    }
    levelCleared = false;
    if (LevelBuilder::Instance) LevelBuilder::Instance->PrepareLevel(levelInfo->data);
    if (blocker) blocker->SetActive(true);
    SetupMovesAndTime();
}

void GameController::AssignGoals(std::vector<Ref<Grid>>* goalList) {
    gameIsComlete = false;
    gridGoalList = goalList;
}

void GameController::SetupMovesAndTime() {
    SetupNumberOfMoves(bestMovesForCurrentLevel);
    SetupTimeCount(lastKnownTime);
}

void GameController::SetupNumberOfMoves(int amount) {
    bestMovesForCurrentLevel = amount;
    numberOfMoves = 0;
    if (movesCounter) movesCounter->Value = 0;
}

void GameController::SetupTimeCount(float amount) {
    lastKnownTime = amount;
    unknownTime = amount == 0;
    remainingTime = amount;
}

void GameController::TempLockMovement() {
    countDown = LOCK_TIME;
    controlEnabled = false;
}

void GameController::Update() {
    // Arrow keys and the space bar are read before the lock timer; touches after it.
    if (!UpdateLockTimer()) return;
}

bool GameController::UpdateLockTimer() {
    if (countDown > 0) countDown -= Time::deltaTime();
    if (countDown <= 0) {
        if (gameIsComlete) return false;
        controlEnabled = true;
        return true;
    }
    return !gameIsComlete;
}

void GameController::PlayBallSound() {
    // The screen supplies at least nine sounds; with fewer, draw among those there are.
    int choices = std::min<int>(9, static_cast<int>(ballMovementSound.size()));
    if (choices == 0) return;
    int index = Platform().random ? Platform().random->Range(0, choices) : 0;
    AudioSource* source = SoundSource();
    source->clip = ballMovementSound[index];
    source->Play();
}

void GameController::FlashAtPosition(Vec3 pos) { StartCoroutine(FlashWithWait(pos)); }

Routine GameController::FlashWithWait(Vec3 pos) {
    Ref<ParticleEffect> flash;
    if (goalFlash) flash = GameObject::Instantiate(goalFlash->gameObject(), pos)->GetComponent<ParticleEffect>();
    co_await WaitForSeconds(FLASH_WAIT);
    if (flash) {
        flash->Play();
        // Each flash is a copy of its own; it goes once it has played out.
        GameObject* played = flash->gameObject();
        Tweens::Value(0, 1, flash->duration, [](float) {}).SetLink(played).OnComplete([played] {
            GameObject::Destroy(played);
        });
    }
    if (goalFlashSound.empty()) co_return;
    AudioSource* source = SoundSource();
    source->clip = goalFlashSound;
    source->pitch = Platform().random ? Platform().random->Range(0.8f, 1.2f) : 1.f;
    source->Play();
}

AudioSource* GameController::SoundSource() {
    if (auto* source = GetComponent<AudioSource>()) return source;
    return gameObject()->AddComponent<AudioSource>();
}

}  // namespace pb
