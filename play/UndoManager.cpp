/*
 * Keeps the undo stock in undoCounter, mirrors it on the badge, and saves it after a full set is
 * added or an undo is spent. Start loads the count and records the full scale that the show
 * animation later grows back to. IncreaseUndoByOne and ResetUndoCount change just the count in
 * memory and the badge.
 */
#include "play/UndoManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Tween.h"
#include "layout/ScreenNames.h"
#include "layout/StockText.h"
#include "platform/Log.h"
#include "progress/GameDataManagement.h"

namespace pb {

UndoManager* UndoManager::Instance = nullptr;

void UndoManager::Awake() { Instance = this; }

// The count the player bought is theirs: it comes back from the saved data on every screen.
void UndoManager::Start() {
    fullScale_ = gameObject()->localScale;
    undoCounter = GameDataManagement::LoadUndo();
    SetUndoString();
}

void UndoManager::OnDestroy() {
    // Another instance may have registered itself in the meantime; its registration must survive
    // this one's end.
    if (Instance == this) Instance = nullptr;
}

void UndoManager::OnCloned(const CloneMap& map) { undoCountText = map.MapBehaviour(undoCountText); }

void UndoManager::SetUndoString() {
    if (!undoCountText) return;
    undoCountText->text = layout::StockText(undoCounter);
    if (GameObject* badge = undoCountText->gameObject()->Parent()) badge->SetActive(undoCounter != 0);
}

void UndoManager::OutOfUndos() {
    auto listeners = outOfUndos;  // a listener may change the list
    for (auto& tell : listeners) tell();
}

void UndoManager::GetFullSetOfUndos() {
    Log::Info("Getting extra " + std::to_string(undoIncrementValue) + " Undos");
    undoCounter += undoIncrementValue;
    SetUndoString();
    GameDataManagement::SaveUndo(undoCounter);
}

void UndoManager::DecreaseUndoByOne() {
    // There is no lower bound here, so callers check HasUndoLeft first: from 0 this would store
    // -1.
    undoCounter -= 1;
    SetUndoString();
    GameDataManagement::SaveUndo(undoCounter);
}

void UndoManager::IncreaseUndoByOne() {
    undoCounter += 1;
    SetUndoString();
}

void UndoManager::ResetUndoCount() {
    undoCounter = 0;
    SetUndoString();
}

void UndoManager::ShowUndoButtonIfPossible() {
    GameObject* control = gameObject();
    // Scaling from the recorded full size, not the current one, keeps a call made during a running
    // animation from shrinking the target.
    control->localScale = fullScale_ * 0.01f;
    control->SetActive(true);
    Tweens::Scale(control, fullScale_, 1.0f).SetEase(Ease::OutElastic);
}

void UndoManager::HideUndoButton() {
    if (Engine::Current().CurrentScreen() == ScreenNames::LEVEL_MAP) return;
    gameObject()->SetActive(false);
}

}  // namespace pb
