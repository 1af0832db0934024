// Runs one level on the play screen and on the editor's trial board: holds the level being
// played, has its board built, keeps the input lock that moves and directional cells set, and
// gives the board its sounds and goal flashes.
//
// One per screen, reached through Instance.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "level/LevelInfo.h"

namespace pb {

class AudioSource;
class Grid;
class ParticleEffect;
struct SharedInt;

class GameController : public Component<GameController> {
public:
    static GameController* Instance;

    // A move, a twin move, a directional arrival or a touched black ball locks input this long.
    static constexpr float LOCK_TIME = 0.25f;
    static constexpr double FLASH_WAIT = 0.2;

    static int bestMovesForCurrentLevel;
    static float lastKnownTime;

    // --- set with the screen ---
    ParticleEffect* goalFlash = nullptr;  // copied for every goal flash
    std::string goalFlashSound;
    std::vector<std::string> ballMovementSound;  // one of the first 9 plays for every move
    SharedInt* movesCounter = nullptr;           // mirrors numberOfMoves for the displays
    GameObject* blocker = nullptr;               // shown whenever a level is (re)started

    // --- run-time state ---
    LevelInfoPtr levelInfo;
    int numberOfMoves = 0;
    float remainingTime = 0;
    bool unknownTime = false;
    // Set from an undo until the next move: directional cells do not push meanwhile.
    bool undoing = false;
    bool controlEnabled = true;
    float countDown = 0;  // remaining input lock, seconds
    bool gameIsComlete = false;
    bool levelCleared = false;
    std::vector<Ref<Grid>>* gridGoalList = nullptr;  // the builder's list, not a copy

    // Makes the record current and builds its board: every start and restart of a level
    // begins with 0 moves, a fresh board and input enabled.
    void SetLevelInfo(LevelInfoPtr newLevelInfo);
    void AssignGoals(std::vector<Ref<Grid>>* goalList);

    void SetupMovesAndTime();
    void SetupNumberOfMoves(int amount);
    void SetupTimeCount(float amount);

    void TempLockMovement();
    void PlayBallSound();
    // A goal flash at pos, with its sound a moment later.
    void FlashAtPosition(Vec3 pos);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // Runs the lock timer for this frame; false when the frame's input handling ends here.
    bool UpdateLockTimer();

private:
    Routine FlashWithWait(Vec3 pos);
    AudioSource* SoundSource();
};

}  // namespace pb
