#include "play/GameController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "board/BallScript.h"
#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/ParticleEmitter.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "layout/ScreenNames.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "level/World.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/UsageStatistics.h"
#include "play/BlackBallDestroyer.h"
#include "play/LevelAdverts.h"
#include "play/ServiceAdverts.h"
#include "play/UndoManager.h"
#include "progress/GameDataManagement.h"
#include "progress/LivesCounter.h"
#include "progress/Roulette.h"
#include "rules/Rules.h"
#include "rules/Score.h"
#include "screens/ScreenManager.h"

namespace pb {

GameController* GameController::Instance = nullptr;
int GameController::bestMovesForCurrentLevel = 0;
float GameController::lastKnownTime = 0;
bool GameController::alreadySubtractedLives = false;
GameEvent GameController::onMoveBallEvent{"onMoveBallEvent"};
GameEvent GameController::onDestroyBallEvent{"onDestroyBallEvent"};

namespace {

constexpr float PICKED_BALL_GROWTH = 1.1f;
constexpr float PICK_TWEEN_TIME = 0.2f;
constexpr float BLACK_BALL_SHAKE = 8;
constexpr float FINGER_DEPTH = 10;

bool IsPlayableTag(const std::string& tag) { return tag == "WhiteBall" || tag == "RedBall" || tag == "BlueBall"; }

// Counts a running move routine for as long as its frame lives, however the routine ends.
struct RunningMove {
    explicit RunningMove(int& count) : count_(count) { ++count_; }
    ~RunningMove() { --count_; }
    int& count_;
};

}  // namespace

void GameController::Awake() { Instance = this; }

void GameController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameController::PlayOn(LevelBuilder& board) {
    board_ = &board;
    Ref<GameController> self = this;
    board.levelRequested.push_back([self](const LevelInfo& level) {
        if (self) self->SetLevelInfo(std::make_shared<LevelInfo>(level));
    });
    board.boardBuilt.push_back([self](std::vector<Ref<Grid>>* goals) {
        if (!self) return;
        ++self->boardChanges_;
        self->AssignGoals(goals);
    });
    board.ballArrived.push_back([self] {
        if (self) self->TempLockMovement();
    });
    board.ballCarried.push_back([self] {
        if (self) self->PlayBallSound();
    });
    board.goalFlash.push_back([self](Vec3 at) {
        if (self) self->FlashAtPosition(at);
    });
}

// --- screen start and level set-up ---------------------------------------------------------

void GameController::Start() {
    // The engine's pointer is a single touch already: only the first finger is taken.
    numberOfMoves = 0;
    undoStack.clear();
    RunTimeValues::lastFinishedLevel = RunTimeValues::currentLevel - 1;
    if (!OnEditorScreen() && Platform().usage) Platform().usage->CustomEvent("gameplay");
    ShowSkipButtonIfPossible();
}

void GameController::ShowSkipButtonIfPossible() {
    if (RunTimeValues::isCommunityLevels || !skipLevelAdButton) return;
    // The level's own result decides: the by-number query counts every level as won, which
    // would never offer the skip.
    auto& levels = World::Levels();
    int index = RunTimeValues::currentLevel;
    bool won = index >= 0 && index < int(levels.size()) && GameDataManagement::IsLevelNormalModeComplete(levels[index]);
    bool offer = !won && Adverts().RewardAdIsReady();
    skipLevelAdButton->SetActive(offer);
}

void GameController::SetLevelInfo(LevelInfoPtr newLevelInfo) {
    if (!newLevelInfo) return;
    levelInfo = std::move(newLevelInfo);
    try {
        SetupNumberOfMoves(levelInfo->moves);
        if (Engine::Current().CurrentScreen() != ScreenNames::LEVEL_EDITOR) {
            Log::Info("INCREMENT THE NUMBER OF PLAYS HERE");
            if (!RunTimeValues::isCommunityLevels && Platform().usage)
                Platform().usage->CustomEvent("level_start", {{"level_index", RunTimeValues::currentLevel}});
        }
    } catch (const std::exception&) {
        Log::Info("Loading from storage issue. Numbers are filled manually instead.");
        SetupNumberOfMoves(0);
        SetupTimeCount(0);
    }
    levelCleared = false;
    undoStack.clear();
    ball.reset();
    whiteBallMovementEnabled = false;
    inputLocked = false;
    if (board_) board_->PrepareLevel(levelInfo->data);
    if (blocker) blocker->SetActive(true);
    SetupMovesAndTime();
}

void GameController::Restart() {
    ResumeGame();
    alreadySubtractedLives = false;
    SetLevelInfo(levelInfo);
}

void GameController::RestartAfterWinning() { Restart(); }

void GameController::ConfirmRestart() {
    ResumeGame();
    SetLevelInfo(levelInfo);
}

void GameController::RestartTopBar() { ConfirmRestart(); }

void GameController::ResetGrid() { levelInfo = std::make_shared<LevelInfo>(); }

void GameController::AssignGoals(std::vector<Ref<Grid>>* goalList) {
    gameIsComlete = false;
    gridGoalList = goalList;
}

LevelAdverts& GameController::Adverts() const { return adverts ? *adverts : ServiceAdverts::Shared(); }

void GameController::Back() {
    Adverts().HideBannerAds();
    LeaveLevelTo(RunTimeValues::isCommunityLevels ? ScreenNames::COMMUNITY_LEVELS : ScreenNames::LEVELS);
}

// A screen built without a manager (the headless player) changes screens directly.
void GameController::LeaveLevelTo(ScreenName screen) {
    if (ScreenManager* manager = ScreenManager::Instance())
        manager->LoadScene(screen);
    else
        Engine::Current().LoadScreen(screen);
}

void GameController::ConfirmBack() {
    Log::Info("ConfirmBack method is no longer being used. This message is here just to tell you that.");
}

void GameController::PauseGame() {
    Log::Info("Pause game");
    gameIsComlete = true;
}

void GameController::ResumeGame() {
    Log::Info("Resume game");
    gameIsComlete = false;
}

void GameController::WatchAdToSkipLevel() {
    Ref<GameController> self = this;
    Adverts().ShowRewardAd([self](bool completed) {
        if (!self) return;
        if (completed) {
            if (self->levelNumber) self->levelNumber->Value = RunTimeValues::currentLevel + 1;
            self->SkipLevel();
            self->Back();
        } else if (self->skipLevelAdButton) {
            self->skipLevelAdButton->SetActive(false);
        }
    });
}

void GameController::SkipLevel() { GameDataManagement::SaveLevelData(RunTimeValues::currentLevel, -1); }

// --- moves and time --------------------------------------------------------------------------

void GameController::SetupMovesAndTime() {
    SetupNumberOfMoves(bestMovesForCurrentLevel);
    SetupTimeCount(lastKnownTime);
}

void GameController::SetupNumberOfMoves(int amount) {
    bestMovesForCurrentLevel = amount;
    numberOfMoves = 0;
    extraMoves = 0;
    outOfMovesRaised_ = false;
    if (movesCounter) movesCounter->Value = 0;
}

void GameController::SetupTimeCount(float amount) {
    lastKnownTime = amount;
    unknownTime = amount == 0;
    remainingTime = amount;
}

void GameController::UpdateNumberOfMoves() { UpdateNumberOfMoves(numberOfMoves + 1); }

void GameController::UpdateNumberOfMoves(int amount) {
    numberOfMoves = amount;
    SetMovesCounter(amount);
}

void GameController::SetMovesCounter(int value) {
    if (movesCounter) movesCounter->Value = value;
}

void GameController::UpdateTimeCount(float amount) {
    if (unknownTime)
        remainingTime += amount;
    else
        remainingTime -= amount;
}

void GameController::GiveMoreMoves() { GiveMoreMoves(MORE_MOVES); }

// Bought moves raise the limit a challenge is lost at. The moves used stay as counted: a
// purchase neither improves the score nor adds moves the player never made.
void GameController::GiveMoreMoves(int more) {
    extraMoves += more;
    outOfMovesRaised_ = false;
    gameIsComlete = false;
}

void GameController::GiveMoreTime(float addedTime) {
    remainingTime += addedTime;
    gameIsComlete = false;
}

void GameController::GiveMoreLives() { LivesCounter::GetFullSetOfLives(); }

void GameController::OutOfLivesChecker() {
    if (LivesCounter::lives() != 0) Log::Info("ScreenManager.ShowExtraThings();");
}

bool GameController::OutOfMovesNow() const {
    if (levelCleared || bestMovesForCurrentLevel <= 0 || OnEditorScreen()) return false;
    return GameDataManagement::ChallengeMode() && numberOfMoves >= bestMovesForCurrentLevel + extraMoves;
}

void GameController::CheckIfOutOfMoves() {
    if (outOfMovesRaised_ || !OutOfMovesNow()) return;
    outOfMovesRaised_ = true;
    Log::Info("Out of moves");
    if (outOfMovesEvent) outOfMovesEvent->Invoke();
}

// --- input -----------------------------------------------------------------------------------

void GameController::Update() {
    ReadKeys();
    if (!UpdateLockTimer()) return;
    ReadTouch();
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

void GameController::ReadKeys() {
    // A dialog over the board (the level-clear dialog, a pause) takes the keys.
    if (!KeysReachBoard()) return;
    // Arrow keys move the ball last picked. A black ball only ever moves when pushed, so a
    // touched black ball does not answer them.
    if (HoldsBall()) {
        const std::pair<Key, Direction> keys[] = {{Key::Right, Direction::Right},
                                                  {Key::Left, Direction::Left},
                                                  {Key::Up, Direction::Up},
                                                  {Key::Down, Direction::Down}};
        for (auto [key, direction] : keys) {
            if (Input::GetKeyDown(key)) {
                Push(ball.get(), direction);
                break;
            }
        }
    }
    if (Input::GetKeyDown(Key::Space)) UndoLastMove();
}

bool GameController::KeysReachBoard() const {
    // Keys typed into a text field (a level's name, over a won trial) are no moves or undos.
    if (Input::IsTextInputActive()) return false;
    if (gameIsComlete || !board_ || !board_->layout) return false;
    Camera* camera = Camera::main();
    Rect bounds = board_->Bounds();
    return !camera || !Input::IsPointerOverUI(camera->WorldToScreen(Vec3(bounds.Center(), 0)));
}

bool GameController::HoldsBall() const {
    return ball && IsPlayableTag(ball->gameObject()->tag) && board_ && board_->Shows(ball.get());
}

void GameController::Take(BallScript* touched) {
    if (!TakesInput() || !touched || whiteBallMovementEnabled) return;
    GameObject* hit = touched->gameObject();
    if (IsPlayableTag(hit->tag)) {
        ball = touched;
        Log::Info(hit->name + " was hit.");
    } else if (hit->tag == "BlackBall") {
        TouchBlackBall(hit);
    }
}

void GameController::Turn(Grid* cell) {
    if (TakesInput() && cell && cell->gameObject()->tag == "Rotateable Dash Hole") cell->gameObject()->SendMessage("Rotate");
}

void GameController::Push(BallScript* pushed, Direction direction) {
    if (!TakesInput() || !pushed || !IsPlayableTag(pushed->gameObject()->tag)) return;
    StartRoutine(MoveBallAction(pushed, direction, true));
}

Vec3 GameController::FingerWorldPoint(Vec2 screen) const {
    Camera* camera = Camera::main();
    return camera ? camera->ScreenToWorld(screen, FINGER_DEPTH) : Vec3(screen, FINGER_DEPTH);
}

// A frame may hold a whole quick drag, or the end of one touch and the start of the next: each
// press and release is read where it happened, in order, before the finger's place now.
void GameController::ReadTouch() {
    for (const PointerEdge& edge : Input::GetPointerEdges()) {
        if (edge.button != 0) continue;
        if (edge.down) {
            if (controlEnabled && !Input::IsPointerOverUI(edge.position)) TouchAt(edge.position, true);
        } else {
            // The travel up to the release counts: a flick of 48 units is a push.
            if (controlEnabled && whiteBallMovementEnabled && !inputLocked) FollowFinger(edge.position);
            EndTouch();
        }
    }
    if (!Input::GetMouseButton(0) || !controlEnabled || Input::IsPointerOverUI()) return;
    Vec2 finger = Input::mousePosition();
    // A finger that slides onto a ball picks it up.
    if (!whiteBallMovementEnabled) TouchAt(finger, false);
    if (whiteBallMovementEnabled && !inputLocked) FollowFinger(finger);
}

void GameController::TouchAt(Vec2 screen, bool began) {
    if (whiteBallMovementEnabled) return;
    auto hit = Physics::Raycast(screen, PICK_DISTANCE);
    if (!hit) return;
    if (IsPlayableTag(hit->tag))
        Pick(hit->object, screen);
    else if (hit->tag == "BlackBall")
        TouchBlackBall(hit->object);
    else if (hit->tag == "Rotateable Dash Hole" && began)
        hit->object->SendMessage("Rotate");
}

void GameController::EndTouch() {
    if (whiteBallMovementEnabled && !inputLocked && ball) ball->ReturnToPosition();
    whiteBallMovementEnabled = false;
}

void GameController::Pick(GameObject* hit, Vec2 screen) {
    auto* picked = hit->GetComponent<BallScript>();
    if (!picked) return;
    ball = picked;
    Log::Info(hit->name + " was hit.");
    whiteBallMovementEnabled = true;
    inputLocked = false;
    ballPositionBeganPhase = hit->Position();
    Vec3 finger = FingerWorldPoint(screen);
    fingerBallDistance = ballPositionBeganPhase - finger;
    fingerStartPos = finger;
    ballScaleBeganPhase_ = hit->localScale;
    Tweens::Scale(hit, ballScaleBeganPhase_ * PICKED_BALL_GROWTH, PICK_TWEEN_TIME);
}

void GameController::TouchBlackBall(GameObject* hit) {
    auto* black = hit->GetComponent<BallScript>();
    if (!black) return;
    ball = black;
    if (BlackBallDestroyer::blackBallDestructionMode && BlackBallDestroyer::destroyer() > 0) {
        DestroyBlackBall(black);
        return;
    }
    TempLockMovement();
    Tweens::ShakePosition(hit, 0.2f, Vec3(BLACK_BALL_SHAKE, BLACK_BALL_SHAKE, 0));
    if (!blackBallErrorSound.empty()) SoundSource()->PlayOneShot(blackBallErrorSound);
}

// Not a move: nothing is counted or snapshotted, and the win waits for the next move.
void GameController::DestroyBlackBall(BallScript* blackBall) {
    if (BlackBallDestroyer::Instance)
        BlackBallDestroyer::Instance->DecreaseDestroyerByOne();
    else
        BlackBallDestroyer::destroyer(BlackBallDestroyer::destroyer() - 1);
    Vec3 where = blackBall->gameObject()->Position() - Vec3(0, 0, 20);
    PlayAndRemove(CopyEffect(explosion, where));
    if (board_ && board_->Shows(blackBall)) {
        rules::MoveLog destroyed;
        board_->BoardRules().Destroy(board_->state, blackBall->number, &destroyed);
        board_->Show(destroyed);
    }
    if (!explosionSound.empty()) SoundSource()->PlayOneShot(explosionSound);
    if (BlackBallDestroyer::Instance)
        BlackBallDestroyer::Instance->ToggleMode();
    else
        BlackBallDestroyer::blackBallDestructionMode = !BlackBallDestroyer::blackBallDestructionMode;
    if (!onDestroyBallEvent.eventCallbacks.empty()) {
        onDestroyBallEvent.Invoke();
        Log::Info("Event: A ball was destroyed");
    }
}

void GameController::FollowFinger(Vec2 screen) {
    if (!ball) {
        whiteBallMovementEnabled = false;
        return;
    }
    fingerCurrentPos = FingerWorldPoint(screen);
    deltaFingerPos = fingerCurrentPos - fingerStartPos;
    // Equal travel counts as horizontal.
    bool vertical = std::fabs(deltaFingerPos.y) > std::fabs(deltaFingerPos.x);
    GameObject* picked = ball->gameObject();
    if (vertical) {
        if (std::fabs(deltaFingerPos.y) >= minimumMovementDistance) {
            StartRoutine(MoveBallAction(ball, deltaFingerPos.y > 0 ? Direction::Up : Direction::Down, true));
            inputLocked = true;
            return;
        }
        Vec3 along{ballPositionBeganPhase.x, fingerCurrentPos.y + fingerBallDistance.y, BallScript::RESTING_DEPTH};
        picked->SetPosition(along);
        ball->targetPos = along;
        return;
    }
    if (std::fabs(deltaFingerPos.x) >= minimumMovementDistance) {
        StartRoutine(MoveBallAction(ball, deltaFingerPos.x > 0 ? Direction::Right : Direction::Left, true));
        inputLocked = true;
        return;
    }
    Vec3 along{fingerCurrentPos.x + fingerBallDistance.x, ballPositionBeganPhase.y, BallScript::RESTING_DEPTH};
    picked->SetPosition(along);
    ball->targetPos = along;
}

// --- the move --------------------------------------------------------------------------------

// The rules run the whole move at once; the board then shows it in two parts, the player's push
// with its carries and, once that has settled, the twin's.
Routine GameController::MoveBallAction(Ref<BallScript> movingBall, Direction direction, bool saveThisMove) {
    RunningMove running(movesRunning_);
    if (!movingBall || !board_ || !board_->Shows(movingBall.get())) co_return;
    rules::Outcome outcome = board_->BoardRules().Apply(board_->state, rules::Move::DragOf(movingBall->number, rules::Dir(direction)));
    if (outcome.result != rules::MoveResult::Settled) {
        movingBall->ReturnToPosition();
        co_await NextFrame();
        co_return;
    }
    undoing = false;
    GetLevelBalls();
    if (saveThisMove) SaveLevelState();
    board_->state = outcome.state;
    auto twinPart = std::find_if(outcome.events.begin(), outcome.events.end(),
                                 [](const rules::MoveEvent& e) { return e.what == rules::Happened::TwinMoved; });
    rules::MoveLog twinMove(twinPart, outcome.events.end());
    outcome.events.erase(twinPart, outcome.events.end());
    board_->Show(outcome.events);
    UpdateNumberOfMoves();
    alreadySubtractedLives = true;
    PlayBallSound();
    TempLockMovement();
    GameObject* picture = movingBall->gameObject();
    Vec3 normal = whiteBallMovementEnabled && ball == movingBall ? ballScaleBeganPhase_ : picture->localScale;
    Tweens::Scale(picture, normal, PICK_TWEEN_TIME);
    // An undo (or a restart) while the move is still being shown puts the board back (or
    // builds another); the rest of the move is then not shown, and not checked for a win.
    int boardAtStart = boardChanges_;
    co_await WaitForLevelToSettleDown();
    if (boardChanges_ != boardAtStart) co_return;

    // Only the ball the player moves drives its twin; the twin's own move drives nothing.
    if (!twinMove.empty() && board_) {
        board_->Show(twinMove);
        TempLockMovement();
    }
    co_await WaitForLevelToSettleDown();
    if (boardChanges_ != boardAtStart) co_return;

    CheckIfLevelIsFinished();
    CheckIfOutOfMoves();
    if (!onMoveBallEvent.eventCallbacks.empty()) onMoveBallEvent.Invoke();
}

// Input comes back when the lock runs out; the board's replay always ends before it does.
Routine GameController::WaitForLevelToSettleDown() {
    do {
        co_await WaitForEndOfFrame();
    } while (countDown > 0 || (board_ && board_->IsReplaying()));
}

void GameController::TempLockMovement() {
    countDown = LOCK_TIME;
    controlEnabled = false;
}

void GameController::DelayWinConditionCheck() { countDown = 0.5f; }

void GameController::GetLevelBalls() {
    redBallObjects = GameObject::FindGameObjectsWithTag("RedBall");
    blueBallObjects = GameObject::FindGameObjectsWithTag("BlueBall");
    whiteBallObjects = GameObject::FindGameObjectsWithTag("WhiteBall");
    blackBallObjects = GameObject::FindGameObjectsWithTag("BlackBall");
}

// --- the win ---------------------------------------------------------------------------------

void GameController::CheckIfLevelIsFinished() {
    if (!gridGoalList) return;
    bool complete = levelInfo && levelInfo->LevelHasGoal() && board_ && board_->layout &&
                    board_->BoardRules().IsWon(board_->state);
    gameIsComlete = complete;
    if (complete && !levelCleared) StartRoutine(LevelFinished());
}

Routine GameController::LevelFinished() {
    levelCleared = true;
    finalScore = CalculateScore();
    if (Platform().usage)
        Platform().usage->CustomEvent("level_complete", {{"level_index", RunTimeValues::currentLevel}});
    RunTimeValues::lastFinishedLevel = RunTimeValues::currentLevel;
    int moves = movesCounter ? movesCounter->Value : numberOfMoves;
    if (levelInfo) {
        // A level won for the first time (never won, or skipped) earns a spin of the prize wheel.
        if (!OnEditorScreen() && GameDataManagement::LoadLevelData(levelInfo->checksum) <= 0)
            Roulette::tickets(Roulette::tickets() + 1);
        GameDataManagement::SaveLevelData(levelInfo->checksum, moves);
        if (RunTimeValues::isCommunityLevels) GameDataManagement::SavePlayedCommunityLevelInfo(*levelInfo, moves);
    }
    if (levelClearedEvent) levelClearedEvent->Invoke();
    co_await WaitForSeconds(0.5);
}

int GameController::CalculateScore() {
    finalScore = rules::ScoreForWin(numberOfMoves, bestMovesForCurrentLevel);
    return finalScore;
}

// --- sounds and effects ----------------------------------------------------------------------

void GameController::PlayBallSound() {
    // The screen supplies at least nine sounds; with fewer, draw among those there are.
    int choices = std::min<int>(9, static_cast<int>(ballMovementSound.size()));
    if (choices == 0) return;
    int index = Platform().random ? Platform().random->Range(0, choices) : 0;
    AudioSource* source = SoundSource();
    source->clip = ballMovementSound[index];
    source->Play();
}

void GameController::FlashAtPosition(Vec3 pos) { StartRoutine(FlashWithWait(pos)); }

Routine GameController::FlashWithWait(Vec3 pos) {
    Ref<ParticleEmitter> flash = CopyEffect(goalFlash, pos);
    co_await WaitForSeconds(FLASH_WAIT);
    PlayAndRemove(flash.get());
    if (goalFlashSound.empty()) co_return;
    AudioSource* source = SoundSource();
    source->clip = goalFlashSound;
    source->pitch = Platform().random ? Platform().random->Range(0.8f, 1.2f) : 1.f;
    source->Play();
}

ParticleEmitter* GameController::CopyEffect(ParticleEmitter* effect, Vec3 pos) {
    return effect ? GameObject::Instantiate(effect->gameObject(), pos)->GetComponent<ParticleEmitter>() : nullptr;
}

void GameController::PlayAndRemove(ParticleEmitter* copy) {
    if (!copy) return;
    copy->Play();
    StartRoutine(RemoveWhenPlayedOut(copy));
}

Routine GameController::RemoveWhenPlayedOut(Ref<ParticleEmitter> copy) {
    do {
        co_await NextFrame();
    } while (copy && copy->IsAlive());
    if (copy) GameObject::Destroy(copy->gameObject());
}

AudioSource* GameController::SoundSource() {
    if (auto* source = GetComponent<AudioSource>()) return source;
    return gameObject()->AddComponent<AudioSource>();
}

void GameController::ToggleTopBar(const std::string& setState) {
    GameObject* topBar = GameObject::FindWithTag("TopBar");
    if (setState == "hide") {
        if (topBar) Tweens::Rotate(topBar, {-90, 0, 0}, 0.7f).SetEase(Ease::InBack);
    } else if (setState == "show") {
        if (topBar) Tweens::Rotate(topBar, {0, 0, 0}, 0.7f).SetEase(Ease::Spring);
    } else {
        Log::Info("ToggleTopBar takes either \"show\" or \"hide\", not \"" + setState + "\".");
    }
}

// --- undo ------------------------------------------------------------------------------------

void GameController::SaveLevelState() {
    if (!board_) return;
    undoStack.push_back(board_->state);
    size_t balls = redBallObjects.size() + blueBallObjects.size() + blackBallObjects.size() + whiteBallObjects.size();
    Log::Info(std::to_string(balls) + ":" + std::to_string(undoStack.size()));
}

bool GameController::UndoLastMove() {
    // A won level stays won: its result is recorded and its dialog is open.
    if (levelCleared) return false;
    // Outside the editor an undo is a booster: each one spends one from the player's stock,
    // and with none left the board stays as it is and the undo shop opens.
    bool editor = OnEditorScreen();
    UndoManager* stock = editor ? nullptr : UndoManager::Instance;
    if (stock && !stock->HasUndoLeft()) {
        Log::Info("No undo left.");
        stock->OutOfUndos();
        return false;
    }
    if (undoStack.empty() || !board_ || !board_->layout) return false;
    undoing = true;
    ++boardChanges_;
    UpdateNumberOfMoves(editor ? numberOfMoves - 1 : numberOfMoves + 1);
    rules::Position saved = undoStack.back();
    undoStack.pop_back();

    // The space bar may come while a move is still being shown: what is left of it is dropped,
    // and every ball goes back from wherever the board shows it.
    board_->StopReplay();
    board_->state = board_->BoardRules().Restore(board_->state, saved);
    auto name = [](const Grid* cell) { return cell ? cell->name() : std::string("no cell"); };
    for (int number = 0; number < int(board_->balls.size()); ++number) {
        BallScript* each = board_->BallView(number);
        Grid* before = board_->CellView(board_->state.ballCell[number]);
        if (each && each->GetGrid() != before)
            Log::Info("Ball: " + each->name() + " is on " + name(each->GetGrid()) + " and should move to " + name(before));
    }
    for (BallScript* each : board_->ShowPlaces(board_->state)) StartRoutine(DotheMagicStuffWhenUndoing(each));
    if (stock) stock->DecreaseUndoByOne();
    // An undo counts as a move outside the editor, so it can use up a challenge's last move.
    CheckIfOutOfMoves();
    return true;
}

void GameController::UndoLastMoveVoid() {
    if (UndoLastMove())
        Log::Info("Undo was successful.");
    else
        Log::Info("Undo failed. Probably the player did not move yet.");
}

Routine GameController::DotheMagicStuffWhenUndoing(Ref<BallScript> undoneBall) {
    co_await NextFrame();
    if (undoneBall) undoneBall->ReturnToPosition();
}

}  // namespace pb
