// Runs one level on the play screen and on the editor's trial board: holds the level being
// played and has its board built, turns touches into the rules' moves (rules/Rules.h: the push,
// its carries, the twin, the win), has the board show each move and waits for it to settle,
// decides the win, scores it and records the result. It also carries the undo stack (a stack of
// the rules' states), the move counter, pause and resume for dialogs, restart, leaving the level
// and skipping it after a rewarded advert.
//
// Moves count up from 0. In normal mode a level stays open until it is won or left. In challenge
// mode a level that reaches its best move count without a win is out of moves: the controller
// raises outOfMovesEvent (the out-of-moves offer), and the moves a player buys there raise the
// limit; the count of moves used, and with it the score, is never changed by a purchase.
//
// One per screen, reached through Instance.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "layout/GameEvent.h"
#include "layout/ScreenNames.h"
#include "level/Direction.h"
#include "level/LevelInfo.h"
#include "rules/Position.h"

namespace pb {

class AudioSource;
class BallScript;
class Grid;
class LevelAdverts;
class LevelBuilder;
class ParticleEmitter;
struct SharedLevelIndex;

class GameController : public Component<GameController> {
public:
    static GameController* Instance;

    // A move, a twin move, a directional arrival or a touched black ball locks input this long.
    static constexpr float LOCK_TIME = 0.25f;
    static constexpr double FLASH_WAIT = 0.2;
    // How far the finger must travel along one axis to push; cells are 80 apart.
    static constexpr float minimumMovementDistance = 48;
    // How far a touch's ray reaches into the scene.
    static constexpr float PICK_DISTANCE = 250;
    // What the more-moves and more-time boosters and offers give.
    static constexpr int MORE_MOVES = 10;
    static constexpr float MORE_TIME = 20;

    static int bestMovesForCurrentLevel;
    static float lastKnownTime;
    static bool alreadySubtractedLives;
    // Told after every finished move (after the win check), and when a ball is destroyed.
    static GameEvent onMoveBallEvent;
    static GameEvent onDestroyBallEvent;

    // --- set with the screen ---
    ParticleEmitter* goalFlash = nullptr;  // copied for every goal flash
    std::string goalFlashSound;
    ParticleEmitter* explosion = nullptr;  // copied where a black ball is destroyed
    std::string explosionSound;
    std::vector<std::string> ballMovementSound;  // one of the first 9 plays for every move
    std::string blackBallErrorSound;
    SharedInt* movesCounter = nullptr;  // mirrors numberOfMoves for the displays
    SharedLevelIndex* levelNumber = nullptr;
    GameEvent* levelClearedEvent = nullptr;
    GameEvent* outOfMovesEvent = nullptr;  // a challenge reached its best count without a win
    GameObject* blocker = nullptr;  // shown whenever a level is (re)started
    GameObject* skipLevelAdButton = nullptr;
    LevelAdverts* adverts = nullptr;  // the game's advert service when not set

    // --- run-time state ---
    LevelInfoPtr levelInfo;
    int numberOfMoves = 0;
    int extraMoves = 0;  // moves bought on top of the best count since the level started
    int finalScore = 0;
    float remainingTime = 0;
    bool unknownTime = false;
    // The board as it stood before each move made since the level started.
    std::vector<rules::Position> undoStack;
    // Set from an undo until the next move. The board an undo puts back is at rest, so its
    // directional cells do not carry on the balls it put on them.
    bool undoing = false;
    bool controlEnabled = true;
    float countDown = 0;  // remaining input lock, seconds
    bool gameIsComlete = false;  // won or paused: no input is taken
    bool levelCleared = false;
    std::vector<Ref<Grid>>* gridGoalList = nullptr;  // the builder's list, not a copy
    Ref<BallScript> ball;  // the ball last touched
    bool whiteBallMovementEnabled = false;
    bool inputLocked = false;
    Vec3 fingerStartPos, fingerCurrentPos, deltaFingerPos;
    Vec3 ballPositionBeganPhase, fingerBallDistance;
    std::vector<GameObject*> redBallObjects, blueBallObjects, whiteBallObjects, blackBallObjects;

    // --- level set-up and flow ---
    // Plays on this board: builds the levels it asks for, takes the goal list of each board it
    // builds, holds input while a ball waits on a directional cell, sounds every carry and
    // flashes the goals white balls come to.
    void PlayOn(LevelBuilder& board);
    // Makes the record current and builds its board: every start and restart of a level
    // begins with 0 moves, an empty undo stack, a fresh board and input enabled.
    void SetLevelInfo(LevelInfoPtr newLevelInfo);
    void Restart();
    void RestartAfterWinning();
    void ConfirmRestart();
    void RestartTopBar();
    void ResetGrid();
    void AssignGoals(std::vector<Ref<Grid>>* goalList);
    void Back();
    void ConfirmBack();
    void PauseGame();
    void ResumeGame();
    void WatchAdToSkipLevel();
    void SkipLevel();

    // --- moves and time ---
    void SetupMovesAndTime();
    void SetupNumberOfMoves(int amount);
    void SetupTimeCount(float amount);
    void UpdateNumberOfMoves();
    void UpdateNumberOfMoves(int amount);
    void SetMovesCounter(int value);
    void SetTimeCounter(int value) {}
    void UpdateTimeCount(float amount);
    // Ten more moves before a challenge is lost again (GiveMoreMoves(MORE_MOVES)).
    void GiveMoreMoves();
    // More moves before a challenge is lost again, and play goes on.
    void GiveMoreMoves(int more);
    void GiveMoreTime(float addedTime);
    // Fills the lives.
    void GiveMoreLives();
    void OutOfLivesChecker();
    // Whether the level is a challenge whose moves have run out: challenge mode, a known best
    // count, no win, and as many moves used as the best count and the bought ones allow.
    bool OutOfMovesNow() const;

    // --- play ---
    Routine MoveBallAction(Ref<BallScript> movingBall, Direction direction, bool saveThisMove);
    Routine WaitForLevelToSettleDown();
    void CheckIfLevelIsFinished();
    Routine LevelFinished();
    int CalculateScore();
    void TempLockMovement();
    void DelayWinConditionCheck();
    void GetLevelBalls();
    void PlayBallSound();
    // A goal flash at pos, with its sound a moment later.
    void FlashAtPosition(Vec3 pos);
    void SaveLevelState();
    bool UndoLastMove();
    void UndoLastMoveVoid();
    Routine DotheMagicStuffWhenUndoing(Ref<BallScript> undoneBall);
    void ToggleTopBar(const std::string& setState);

    // --- the keyboard's hand on the board (play/BoardCursor.h) ---
    // Whether the board takes a touch now: not won, not paused, not locked by a move.
    bool TakesInput() const { return !gameIsComlete && controlEnabled; }
    // Whether keys may act on the board: it is neither won nor paused, and no dialog covers it
    // (the exit question, for one, leaves the level running under its shade).
    bool KeysReachBoard() const;
    // Whether the arrow keys push a ball: one was touched or taken, and is on the board.
    bool HoldsBall() const;
    // What a touch on it does, from the keyboard: a white, red or blue ball is taken for the
    // arrow keys (no drag follows), a black ball is touched (shaken, or destroyed in the
    // destroyer's mode).
    void Take(BallScript* touched);
    void LetGo() { ball.reset(); }
    // A turnable cell turns, as a tap on it turns it.
    void Turn(Grid* cell);
    // The ball is pushed as a drag would push it.
    void Push(BallScript* pushed, Direction direction);

    // Whether a move routine (with its twin move and settle waits) is still running; the
    // command-line player steps until none is.
    bool MoveInProgress() const { return movesRunning_ > 0; }
    LevelBuilder* Board() const { return board_.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // Runs the lock timer for this frame; false when the frame's input handling ends here.
    bool UpdateLockTimer();

private:
    void ReadKeys();
    void ReadTouch();
    // A touch at a screen point: picks the ball there, touches a black ball, or (when the touch
    // began there) turns a turnable cell.
    void TouchAt(Vec2 screen, bool began);
    void EndTouch();
    void Pick(GameObject* hit, Vec2 screen);
    void TouchBlackBall(GameObject* hit);
    void DestroyBlackBall(BallScript* blackBall);
    // The picked ball follows the finger at this screen point, or is pushed once it has
    // travelled far enough.
    void FollowFinger(Vec2 screen);
    void ShowSkipButtonIfPossible();
    // Opens the out-of-moves offer once each time the moves run out.
    void CheckIfOutOfMoves();
    LevelAdverts& Adverts() const;
    // Every way out of the level goes through here, to the screen manager.
    static void LeaveLevelTo(ScreenName screen);
    Routine FlashWithWait(Vec3 pos);
    // Effects are copied where they happen, played, and removed once they have played out.
    static ParticleEmitter* CopyEffect(ParticleEmitter* effect, Vec3 pos);
    void PlayAndRemove(ParticleEmitter* copy);
    static Routine RemoveWhenPlayedOut(Ref<ParticleEmitter> copy);
    AudioSource* SoundSource();
    Vec3 FingerWorldPoint(Vec2 screen) const;

    Ref<LevelBuilder> board_;
    int movesRunning_ = 0;
    // Counts undos and new boards, so a move routine still showing its move knows that the
    // board was put back or replaced under it.
    int boardChanges_ = 0;
    bool outOfMovesRaised_ = false;
    Vec3 ballScaleBeganPhase_{1, 1, 1};
};

}  // namespace pb
