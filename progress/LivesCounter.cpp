/*
 * Turns elapsed clock time into lives. Start reads the stored mark and credits the time away;
 * Update counts again from the mark in memory, and both then refresh the labels. Only the counter
 * held in Instance credits. The static calls work on the saved count without a counter, and move
 * the mark through Instance when there is one, so that the marks in memory and in the saved data
 * agree.
 */
#include "progress/LivesCounter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "layout/ScreenNames.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "progress/GameDataManagement.h"

namespace pb {

LivesCounter* LivesCounter::Instance = nullptr;

int LivesCounter::lives() { return std::clamp(GameDataManagement::LoadLives(), 0, maxLivesValue); }

void LivesCounter::lives(int value) { GameDataManagement::SaveLives(std::clamp(value, 0, maxLivesValue)); }

void LivesCounter::Awake() { Instance = this; }

void LivesCounter::OnDestroy() {
    // A newer counter may already have taken the place, so only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void LivesCounter::OnCloned(const CloneMap& map) {
    livesText = map.MapBehaviour(livesText);
    livesTime = map.MapBehaviour(livesTime);
    livesFull = map.Map(livesFull);
}

void LivesCounter::Start() {
    if (Instance == this) CatchUp(false);
    ShowLabels();
}

void LivesCounter::Update() {
    if (Instance == this) CatchUp(true);
    ShowLabels();
}

void LivesCounter::CatchUp(bool onlyWhenShort) {
    if (!onlyWhenShort) timeToCheckWith = GameDataManagement::LoadTime();
    currentTime = GameDataManagement::NowTicks();
    if (currentTime < timeToCheckWith) {
        Log::Info("The clock went back: no lives for the time in between.");
        MarkNow();
        return;
    }
    timeElapsed = (currentTime - timeToCheckWith) / TICKS_PER_SECOND;
    int64_t periods = timeElapsed / regenDuration;
    if (!onlyWhenShort) Log::Info("We should reward " + std::to_string(periods) + " lives.");
    // Full lives leave the mark alone, so timeElapsed keeps growing. DecreaseLivesByOne therefore
    // sets a new mark before the count falls; otherwise that old time would pay the life back at
    // once.
    if (onlyWhenShort && (lives() >= maxLivesValue || periods == 0)) return;
    if (periods > 0) {
        // After 2000 seconds two periods of 900 have passed: 1 life becomes 3, and the mark moves
        // to 200 seconds ago. The minimum is taken in 64 bits, so a long absence cannot overflow
        // the int.
        lives(int(std::min<int64_t>(lives() + periods, maxLivesValue)));
        // The rest of the running period carries over to the next life.
        timeToCheckWith = currentTime - (timeElapsed - periods * regenDuration) * TICKS_PER_SECOND;
        timeElapsed -= periods * regenDuration;
        GameDataManagement::SaveTime(timeToCheckWith);
    }
}

void LivesCounter::MarkNow() {
    currentTime = GameDataManagement::NowTicks();
    timeToCheckWith = currentTime;
    timeElapsed = 0;
    GameDataManagement::SaveTime(timeToCheckWith);
}

void LivesCounter::DecreaseLivesByOne() {
    if (OnEditorScreen()) return;
    int count = lives();
    // The first life lost starts the refill period: the next life comes 15 minutes from now.
    if (count == maxLivesValue) {
        if (Instance)
            Instance->MarkNow();
        else
            GameDataManagement::SaveTime(GameDataManagement::NowTicks());
    }
    // With no lives left the setter clamps -1 back to 0.
    lives(count - 1);
}

void LivesCounter::IncreaseLivesByOne() { lives(lives() + 1); }

void LivesCounter::GetFullSetOfLives() {
    lives(maxLivesValue);
    if (Instance)
        Instance->MarkNow();
    else
        GameDataManagement::SaveTime(GameDataManagement::NowTicks());
}

// 65 seconds elapsed leave 835, shown as 13:55. Division and remainder both keep the sign, so 965
// elapsed give -65, with a minus on each part.
std::string LivesCounter::TimeRemainingToNextLife() const {
    int64_t remaining = regenDuration - timeElapsed;
    int64_t minutes = remaining / 60, seconds = remaining % 60;
    auto part = [](int64_t n) {
        char text[24];
        std::snprintf(text, sizeof text, "%s%02lld", n < 0 ? "-" : "", static_cast<long long>(std::llabs(n)));
        return std::string(text);
    };
    return part(minutes) + ":" + part(seconds);
}

void LivesCounter::ShowLabels() {
    int count = lives();
    if (livesText) {
        if (OnEditorScreen())
            livesText->text = "Lives: " + std::to_string(count);
        else
            livesText->text = count == 0 ? "+" : std::to_string(count);
    }
    // A counter that does not credit has no running timeElapsed of its own, so the time comes from
    // the one that does.
    const LivesCounter* clock = Instance ? Instance : this;
    if (livesTime) livesTime->text = clock->TimeRemainingToNextLife();
    if (livesFull && livesTime) {
        bool full = count == maxLivesValue;
        livesFull->SetActive(full);
        livesTime->gameObject()->SetActive(!full);
    }
}

}  // namespace pb
