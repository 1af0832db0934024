// One box of the level map: the level's number and the stars of its stored result, and a tap
// that plays it on "Semi Gameplay" (with a life left, and not at the end of a swipe). The box of
// the level won last pops its stars in while the level after it has no result yet. A locked box
// shows a lock instead and opens the unlock popup.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "level/LevelInfo.h"

namespace pb {

class AudioSource;
class Label;

class LevelBoxScript : public Component<LevelBoxScript> {
public:
    static constexpr float STAR_POP_TIME = 0.4f;
    static constexpr float STAR_POP_DELAYS[3] = {0.5f, 0.7f, 0.9f};
    static constexpr float LOCKED_SHAKE = 10;  // degrees about z
    static constexpr float LOCKED_SHAKE_TIME = 0.5f;

    // --- set with the screen ---
    int XmlLevelID = 0;  // the catalogue index
    Label* levelNumberText = nullptr;
    GameObject* iconClock = nullptr;  // its parent is the box's icon group
    GameObject* star1 = nullptr;      // its parent is the box's star group
    GameObject* star2 = nullptr;
    GameObject* star3 = nullptr;
    std::string shimmerSound;
    bool levelLocked = false;

    LevelInfo levelInfo;
    int proceedingLevelScore = 0;  // the next catalogue level's result
    int lastFinishedLevelScore = 0;
    int score = 0;
    int stars = 0;

    // Plays the level, or opens the unlock popup for a locked box.
    void LoadLevel();
    void LockLevel();
    bool Celebrates() const { return celebrates_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    const MessageTable* Messages() const override;  // "LoadLevel"

private:
    AudioSource* Sound();
    bool celebrates_ = false;
};

}  // namespace pb
