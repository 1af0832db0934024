/*
 * Keeps the previewed level in step with the shared index and decides when the cells redraw. The
 * selection methods change the index and the level at once but only raise shouldUpdate; Update
 * then shows the table, frames the level and fires the preview event. Start either attaches the
 * world catalogue or, away from the start screen, detaches the list and shrinks the table to
 * nothing.
 */
#include "community/LevelPreviewTable.h"

#include <algorithm>

#include "community/LevelSpot3D.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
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

// An empty list counts as no levels, which also keeps NextLevel and PreviousLevel from taking a
// remainder by zero.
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
        // With the list null, Update returns early, so the table stays at zero scale although
        // shouldUpdate is raised below.
        if (levelsList) levelsList->levels = nullptr;
        if (levelNumber) levelNumber->Value = 0;
        gameObject()->localScale = {0, 0, 0};
    }
    shouldUpdate = true;
}

void LevelPreviewTable::Update() {
    if (!levelsList || !levelsList->levels) return;
    // The countdown keeps falling below zero, so once it has run out, a change that raises
    // shouldUpdate without restarting it redraws on the next Update.
    sliderWaitTimeCountdown -= Time::deltaTime();
    if (sliderWaitTimeCountdown <= 0 && shouldUpdate) {
        gameObject()->localScale = {SHOWN_SCALE, SHOWN_SCALE, SHOWN_SCALE};
        FrameLevel();
        shouldUpdate = false;
        if (updateLevelPreview) updateLevelPreview->Invoke();
    }
}

void LevelPreviewTable::FrameLevel() {
    if (!cells) return;
    // The table's area and the previewed level's part of it, in the cells' units, from where
    // the cells rest and what their blocks cover.
    int index = levelNumber ? levelNumber->Value : 0;
    // Null when there is no list or the index lies outside it; no cell then counts as occupied and
    // the table keeps zoom 1 and no shift.
    const LevelInfo* shown =
        HasLevels() && index >= 0 && index < int(levelsList->levels->size()) ? &(*levelsList->levels)[index] : nullptr;
    // The bounds start inside out, so the first block sets them outright, and a level box that
    // never grew fails the size test below.
    Vec2 areaLo{1e9f, 1e9f}, areaHi{-1e9f, -1e9f}, levelLo = areaLo, levelHi = areaHi;
    auto grow = [](Vec2& lo, Vec2& hi, Vec2 a, Vec2 b) {
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y)};
    };
    for (auto* spot : cells->GetComponentsInChildren<LevelSpot3D>(true)) {
        if (!spot->block) continue;
        // The rest position is used because the cell itself may be in the middle of its drop.
        Vec2 at = spot->initialPosition.xy();
        for (auto* part : spot->block->GetComponentsInChildren<SpriteRenderer>(true)) {
            Vec2 centre = at + part->gameObject()->localPosition.xy(), half = part->size * 0.5f;
            grow(areaLo, areaHi, centre - half, centre + half);
            // A third digit of 1 is the floor whose block LevelSpot3D::UpdateLook hides, so such
            // cells widen the table's area but not the level's part.
            bool occupied = shown && spot->positionX >= 0 && spot->positionX < LEVEL_ROWS && spot->positionY >= 0 &&
                            spot->positionY < LEVEL_COLUMNS &&
                            LevelInfo::GetNthDigit(shown->data[spot->positionX][spot->positionY], 3) != 1;
            if (occupied) grow(levelLo, levelHi, centre - half, centre + half);
        }
    }
    float zoom = 1;
    Vec2 shift{};
    if (levelHi.x > levelLo.x && levelHi.y > levelLo.y) {
        Vec2 area = areaHi - areaLo, part = levelHi - levelLo;
        // The smaller ratio makes both sides fit. An area of 800 by 800 and a part of 400 by 500
        // give 2 and 1.6, so zoom is 1.6; a part of 200 by 200 gives 4, cut to the default limit
        // of 1.8.
        zoom = std::clamp(std::min(area.x / part.x, area.y / part.y), 1.f, largestZoom);
        // The level's centre goes where the area's centre is.
        shift = (areaLo + area * 0.5f) - (levelLo + part * 0.5f) * zoom;
    }
    // A point p under the parent lands at p * zoom + shift. With the level's centre at 100, the
    // area's at 0 and a zoom of 1.5, the shift is -150, which brings the level's centre to 0.
    // Depth is left as it was.
    cells->localScale = {zoom, zoom, 1};
    cells->localPosition = {shift.x, shift.y, cells->localPosition.z};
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
    // The remainder wraps the last level round to the first: with 5 levels, index 4 gives 5 % 5 =
    // 0.
    Select(((levelNumber ? levelNumber->Value : 0) + 1) % count);
    shouldUpdate = true;
}

void LevelPreviewTable::PreviousLevel() {
    if (!HasLevels()) return;
    int count = int(levelsList->levels->size());
    // Adding count before taking 1 away keeps the remainder from going negative: with 5 levels,
    // index 0 gives (0 + 5 - 1) % 5 = 4.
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
    // Starting from the current position means that only the height changes.
    Vec3 to = table->localPosition;
    to.y = 80;
    Tweens::MoveLocal(table, to, 0.2f).SetEase(Ease::Linear);
}

}  // namespace pb
