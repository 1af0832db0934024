// Lives: the player holds up to five, and a missing one comes back every 15 minutes of
// wall-clock time, also while the game is closed, because the refill is counted from a mark kept
// in the saved data ("Lives Time", read back with LoadTime). A challenge the player gives up on
// costs a life (FailedPopup); the earlier flow's level map lets a level start only with one left.
//
// The count is a static property over the saved data, readable anywhere without a counter. The
// counter object of the current screen credits the refill: once when it starts, for the time the
// game was away, and then every frame; it writes the count and the time to the next life into
// its labels. One counter per screen does the crediting (Instance), so two never credit a period
// twice.
//
// A clock that went back (the mark lies in the future: the player moved the device's clock, or
// the local clock fell back an hour) grants nothing and takes nothing: the running period starts
// again from now. A stored count outside 0..5 reads as the nearest bound, so a damaged entry
// never hands out lives.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"

namespace pb {

class Label;

class LivesCounter : public Component<LivesCounter> {
public:
    static constexpr int maxLivesValue = 5;
    static constexpr int regenDuration = 900;  // seconds per life
    static LivesCounter* Instance;

    // The stored count, within 0..maxLivesValue.
    static int lives();
    static void lives(int value);

    // --- set with the screen (each optional) ---
    Label* livesText = nullptr;     // the count, "+" at none
    Label* livesTime = nullptr;     // the time to the next life
    GameObject* livesFull = nullptr;  // shown instead of livesTime while all five are there

    // --- run-time state ---
    int64_t timeToCheckWith = 0;  // the refill mark, clock ticks
    int64_t currentTime = 0;      // the clock now, ticks
    int64_t timeElapsed = 0;      // whole seconds from the mark to now

    // A life lost (nothing on the editor screens); at five lives the refill period starts now.
    static void DecreaseLivesByOne();
    static void IncreaseLivesByOne();
    // Five lives, and a fresh refill period from now.
    static void GetFullSetOfLives();
    // "mm:ss" to the next life; it runs below zero while the lives are full ("-01:-05").
    std::string TimeRemainingToNextLife() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    // Credits the whole periods since the mark, keeps the rest of the running one, and starts
    // the period again when the clock went back.
    void CatchUp(bool onlyWhenShort);
    void MarkNow();
    void ShowLabels();
};

}  // namespace pb
