#include "community/LevelPreviewTable.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "layout/GameEvent.h"
#include "layout/ScreenNames.h"
#include "level/SharedLevelList.h"
#include "level/World.h"
#include "platform/Log.h"

namespace pb {

bool LevelPreviewTable::HasLevels() const { return levelsList && levelsList->levels && !levelsList->levels->empty(); }

void LevelPreviewTable::Select(int index) {
    if (levelNumber) levelNumber->Value = index;
    if (HasLevels() && index >= 0 && index < int(levelsList->levels->size())) level = (*levelsList->levels)[index];
}

void LevelPreviewTable::Start() {
    if (Engine::Current().CurrentScreen() == ScreenNames::LEVELS) {
        auto& catalogue = World::Levels();
        if (levelsList) levelsList->levels = &catalogue;
        Log::Info("World Levels Count: " + std::to_string(catalogue.size()));
        int index = levelNumber ? levelNumber->Value : 0;
        if (index >= 0 && index < int(catalogue.size())) {
            level = catalogue[index];
            Log::Info("Level exists");
        }
    } else {
        if (levelsList) levelsList->levels = nullptr;
        if (levelNumber) levelNumber->Value = 0;
        gameObject()->localScale = {0, 0, 0};
    }
    shouldUpdate = true;
}

void LevelPreviewTable::Update() {
    if (!levelsList || !levelsList->levels) return;
    sliderWaitTimeCountdown -= Time::deltaTime();
    if (sliderWaitTimeCountdown <= 0 && shouldUpdate) {
        gameObject()->localScale = {SHOWN_SCALE, SHOWN_SCALE, SHOWN_SCALE};
        shouldUpdate = false;
        if (updateLevelPreview) updateLevelPreview->Invoke();
    }
}

void LevelPreviewTable::UpdateLevelFromSlider(SnappingStrip* slider) {
    if (!HasLevels() || !slider) return;
    Select(slider->CurrentPage());
    // The first change of a burst starts the wait; later ones only change what will be shown.
    if (!shouldUpdate) sliderWaitTimeCountdown = sliderWaitTime;
    shouldUpdate = true;
}

void LevelPreviewTable::NextLevel() {
    if (!HasLevels()) return;
    int count = int(levelsList->levels->size());
    Select(((levelNumber ? levelNumber->Value : 0) + 1) % count);
    shouldUpdate = true;
}

void LevelPreviewTable::PreviousLevel() {
    if (!HasLevels()) return;
    int count = int(levelsList->levels->size());
    Select(((levelNumber ? levelNumber->Value : 0) + count - 1) % count);
    shouldUpdate = true;
}

void LevelPreviewTable::ShowLevelsTable() {
    if (HasLevels()) shouldUpdate = true;
}

void LevelPreviewTable::ForceUpdatePreview() {
    if (HasLevels()) shouldUpdate = true;
}

void LevelPreviewTable::RotateAndZoom() {
    GameObject* table = gameObject();
    Tweens::Rotate(table, {-90, 90, -90}, 0.2f).SetEase(Ease::Linear);
    Tweens::Scale(table, {1.5f, 1.5f, 1.5f}, 0.2f).SetEase(Ease::Linear);
    Vec3 to = table->localPosition;
    to.y = 80;
    Tweens::MoveLocal(table, to, 0.2f).SetEase(Ease::Linear);
}

}  // namespace pb
