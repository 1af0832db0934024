/*
 * Turns input into a page position for the map's strip. Keys, buttons and drags change targetX and
 * TurnTo tweens the strip there, while a held finger writes the strip's position directly. The
 * current page is worked out from targetX, so markers and caption change when a turn begins, not
 * when it lands. targetX is static and outlives a map object, so Start puts it back to 0.
 */
#include "progress/LevelsScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "layout/LayoutElements.h"
#include "level/RunTimeValues.h"
#include "platform/Log.h"
#include "progress/GameDataManagement.h"
#include "screens/ScreenManager.h"

namespace pb {

float LevelsScript::targetX = 0;
bool LevelsScript::isSwiping = false;

// Both arguments must be above zero. A 640 x 960 screen gives 960 / (1.5 * 640) = 1 and a step of
// 640; 1280 x 960 gives 960 / 480 = 2 and 1280.
float LevelsScript::StepSizeFor(float screenWidth, float screenHeight) {
    float fit = 960.f / ((screenHeight / screenWidth) * 640.f);
    Log::Info("AspectRatio: " + std::to_string(screenHeight / screenWidth) + "\nFitWidth: " + std::to_string(fit));
    return PAGE_WIDTH * std::clamp(fit, 1.f, 2.f);
}

void LevelsScript::Start() {
    if (!tables) tables = gameObject();
    if (Camera* camera = Camera::main()) {
        Vec2 screen = camera->TargetResolution();
        if (screen.x > 0 && screen.y > 0) stepSize = StepSizeFor(screen.x, screen.y);
    }
    for (size_t i = 0; i < pages.size(); ++i) pages[i]->localPosition.x = stepSize * float(i);
    targetX = 0;
    tablesStartingPosition = tables->localPosition;
    ShowPage();
    // The map opens on the first page; after a win it turns to the page of the level after it.
    int page = (RunTimeValues::lastFinishedLevel + 1) / BOXES_PER_PAGE;
    // With 25 boxes a page, level index 24 gives (24 + 1) / 25 = page 1; index 23 gives page 0 and
    // no turn.
    if (RunTimeValues::lastFinishedLevel >= 0 && page > 0) StartRoutine(PageToLastWin(page));
}

Routine LevelsScript::PageToLastWin(int times) {
    co_await WaitForSeconds(START_WAIT);
    MoveRight(times);
}

void LevelsScript::MoveRight(int times) {
    // Later pages lie at lower x, so the maximum stops at the last page: with a step of 640 and
    // four pages, five steps from 0 give -3200, held at -1920.
    if (targetX > LastPageX()) targetX = std::max(targetX - stepSize * float(times), LastPageX());
    TurnTo(PAGE_TIME);
}

void LevelsScript::MoveRight() { MoveRight(1); }

void LevelsScript::MoveLeft() {
    if (targetX < 0) targetX += stepSize;
    TurnTo(PAGE_TIME);
}

void LevelsScript::TurnTo(float time) {
    // An older tween would keep pulling the same strip, so it ends before the new one starts.
    Tweens::Kill(gameObject());
    Tweens::MoveLocal(gameObject(), {targetX, tablesStartingPosition.y, tablesStartingPosition.z}, time);
}

void LevelsScript::Back() {
    RunTimeValues::currentLevel = 0;
    if (ScreenManager* manager = ScreenManager::Instance()) manager->Back();
}

void LevelsScript::TogglechallengeMode() { GameDataManagement::ChallengeMode(!GameDataManagement::ChallengeMode()); }

// Rounding absorbs float error; a targetX of -1280 with a step of 640 is page 2.
int LevelsScript::CurrentPage() const { return int(std::lround(-targetX / stepSize)); }

Vec3 LevelsScript::FingerWorldPoint() const {
    Camera* camera = Camera::main();
    return camera ? camera->ScreenToWorld(Input::mousePosition(), FINGER_DEPTH) : Vec3{};
}

void LevelsScript::Update() {
    if (Input::GetKeyDown(Key::Left))
        MoveLeft();
    else if (Input::GetKeyDown(Key::Right))
        MoveRight();

    if (Input::GetMouseButton(0)) {
        if (Input::GetMouseButtonDown(0)) {
            deltaPoint = {};
            startingPoint = FingerWorldPoint();
            // The finger takes the strip from a page turn still under way.
            Tweens::Kill(gameObject());
            tablesStartingPosition = tables->localPosition;
        }
        endPoint = FingerWorldPoint();
        deltaPoint = endPoint - startingPoint;
        deltaPoint.x = std::clamp(deltaPoint.x, -stepSize, stepSize);
        // The flag stays up even if the finger comes back to where it started; EndSwipe clears it
        // after the release.
        if (std::sqrt(deltaPoint.x * deltaPoint.x + deltaPoint.y * deltaPoint.y + deltaPoint.z * deltaPoint.z) > SWIPE_START)
            isSwiping = true;
        Vec3 to = tablesStartingPosition + Vec3{deltaPoint.x, 0, 0};
        // Only the strip moves during the drag. targetX waits for the release, so the page count
        // does not flicker under the finger.
        to.x = std::clamp(to.x, LastPageX() - PULL_PAST_LAST, PULL_PAST_FIRST);
        tables->localPosition = to;
    } else if (Input::GetMouseButtonUp(0)) {
        float dx = deltaPoint.x;
        if (std::fabs(dx) > swipeThreshold) {
            // Dragging right uncovers the page before: at targetX -640, a drag of 60 passes the
            // threshold of 50 and gives 0. On the first page nothing is added, and the turn below
            // snaps the strip back.
            if (dx > swipeThreshold && targetX <= -stepSize)
                targetX += stepSize;
            else if (dx < -swipeThreshold && targetX > LastPageX())
                targetX -= stepSize;
        }
        TurnTo(SNAP_TIME);
        StartRoutine(EndSwipe());
    }
    ShowPage();
}

// The wait keeps isSwiping up beyond the frame of the release, so that release still counts as
// part of a swipe.
Routine LevelsScript::EndSwipe() {
    co_await WaitForSeconds(SWIPE_END_WAIT);
    isSwiping = false;
}

void LevelsScript::ShowPage() {
    int page = CurrentPage();
    Color unlit = layout::SOFT;
    unlit.a = 0.45f;
    for (size_t i = 0; i < pageMarkers.size(); ++i)
        if (pageMarkers[i]) pageMarkers[i]->color = int(i) == page ? layout::GOLD : unlit;
    if (pageCaption) {
        // Page 2 gives 2 * 25 + 1 = 51, so the caption runs from 51 to 75.
        int first = page * BOXES_PER_PAGE + 1;
        pageCaption->text = "LEVELS " + std::to_string(first) + " \xe2\x80\x93 " + std::to_string(first + BOXES_PER_PAGE - 1);
    }
    if (previousPage) previousPage->SetActive(page > 0);
    if (nextPage) nextPage->SetActive(page < numberOfWorlds - 1);
}

}  // namespace pb
