// Turns a level's grid into the live board: a cell object per cell code with a cell kind, a
// ball object per code with a ball kind, the links between neighbouring cells, the pairing of
// twins and the goal list. It lays the board out centred on screen and tears the previous
// board down first. One per play (or editor) screen, reached through Instance.
//
// The board is the rules' view. Built from the same grid, the rules' board (`layout`, and
// `state`: where every ball is, where every directional cell points) is the logical state;
// a move changes it through the rules, and Show replays what the rules say happened with the
// game's timings: the stagger of the pictures, the wait before a directional cell carries a
// ball on, and the moments whoever plays on the board hears of (arrivals that hold input,
// carries that sound, goals that flash). The board includes nothing of who plays on it: it
// raises the events below, which the play screen connects its controller to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Behaviour.h"
#include "level/LevelGrid.h"
#include "rules/Rules.h"

namespace pb {

class BallScript;
class Grid;
class LevelInfo;
struct SharedLevelList;

class LevelBuilder : public Component<LevelBuilder> {
public:
    static LevelBuilder* Instance;
    // Whether the board built last has a black ball (the destroyer reads it).
    static bool levelHasBlackBall;


    LevelGrid levelGridsInitializer = DefaultLevelGrid();
    std::vector<std::vector<Ref<Grid>>> levelGrids;  // [row][column]; empty where there is no cell
    std::vector<Ref<Grid>> goalList;                 // row by row
    std::vector<Ref<GameObject>> allBoardObjects;
    std::vector<Ref<BallScript>> dualityObjects;  // the red and blue balls
    int levelNumber = 16;
    SharedLevelList* levelList = nullptr;  // the community list, when playing those
    float xStartPoint = -320, yStartPoint = 320;
    float spacing = 80;
    int NUMBER_OF_ROWS = 9, NUMBER_OF_COLUMNS = 9;

    // --- set with the screen ---
    GameObject* hole = nullptr;
    GameObject* goal = nullptr;
    GameObject* directionalHole = nullptr;
    GameObject* rotateableDashHole = nullptr;
    GameObject* whiteBall = nullptr;
    GameObject* blackBall = nullptr;
    GameObject* redBall = nullptr;
    GameObject* blueBall = nullptr;
    GameObject* storage = nullptr;
    GameObject* cloud = nullptr;
    GameObject* databaseObj = nullptr;

    // --- the rules' board ---
    std::shared_ptr<const rules::BoardLayout> layout;  // empty until a board is built
    rules::Position state;
    std::vector<Ref<BallScript>> balls;  // by the rules' ball number (build order)

    rules::Rules BoardRules() const { return rules::Rules(*layout); }
    // The cell object of a rules cell, the ball object of a rules ball; nothing for none.
    Grid* CellView(int cell) const;
    BallScript* BallView(int ball) const;
    // The board's cells, and any ball built on a gap, in world units; empty (zero size) when
    // no board is built.
    Rect Bounds() const;
    // Whether the object is part of the board built last (not of one torn down this frame).
    bool Shows(const BallScript* ball) const;
    bool Shows(const Grid* cell) const;

    // Replays what happened: wave 0 at once, each later wave after the next physics step and
    // PUSH_WAIT. A replay still running is first shown to its end at once, so the board on
    // screen always comes to the rules' state.
    void Show(const rules::MoveLog& events);
    bool IsReplaying() const { return next_ < pending_.size(); }
    // Ends a replay where it stands (an undo puts the balls back itself).
    void StopReplay();
    // Puts every ball on screen on the cell `placed` gives it: first every ball that moves is
    // lifted off, then all are put down, so the order does not matter. Answers those that moved.
    std::vector<BallScript*> ShowPlaces(const rules::Position& placed);

    // --- what the board tells whoever plays on it ---
    std::vector<std::function<void(const LevelInfo&)>> levelRequested;  // PrepareLevel(record)
    std::vector<std::function<void(std::vector<Ref<Grid>>*)>> boardBuilt;  // with the goal list
    std::vector<std::function<void()>> ballArrived;   // a directional cell holds a new ball
    std::vector<std::function<void()>> ballCarried;   // a directional cell pushed its ball on
    std::vector<std::function<void(Vec3)>> goalFlash;  // a white ball came to a goal, here
    template <class... Args>
    void Raise(const std::vector<std::function<void(Args...)>>& event, std::type_identity_t<Args>... args) const {
        for (const auto& listener : event) listener(args...);
    }

    // Every board is built through the one who plays on it (the controller), which resets the
    // level's counters first: the board asks through levelRequested.
    void PrepareLevel(const LevelInfo& toBeLoaded);
    void PrepareLevel(const std::string& level);  // a catalogue level by title
    void PrepareLevel(int level);
    // Builds the board itself, and lets it settle; the controller's SetLevelInfo is the one
    // caller.
    void PrepareLevel(const LevelGrid& level);

    void DestoryLevelAssets();
    void PrepareLevelDataStructures(const LevelGrid& level);
    void DefineGridBoundaries();
    void CreateLevel();

    // x is the column, y the row.
    GameObject* CreateAppropriateGrid(const LevelGrid& init, Vec3 position, int x, int y, int id);
    GameObject* CreateAppropriateBall(int init, Vec3 position, int x, int y, int id);
    GameObject* CreateHole(Vec3 position, int x, int y);
    GameObject* CreateGoal(Vec3 position, int x, int y);
    GameObject* CreateDirectionalHole(Vec3 position, int x, int y, int id);
    GameObject* CreateRotateableDashHole(Vec3 position, int x, int y, int id);
    GameObject* CreateWhiteBall(Vec3 position, int x, int y);
    GameObject* CreateBlackBall(Vec3 position, int x, int y);
    GameObject* CreateRedBall(Vec3 position, int x, int y, int id);
    GameObject* CreateBlueBall(Vec3 position, int x, int y, int id);
    void AssignBallToGrid(GameObject* ball, GameObject* grid);

    // Pure grid transforms; no flow of the game applies them.
    static LevelGrid RotateMatrixCounterClockwise(const LevelGrid& oldMatrix);
    static LevelGrid FlipMatrixVertically(const LevelGrid& matrix);
    static LevelGrid FlipMatrixHorizontally(const LevelGrid& matrix);
    static LevelGrid RotateAndFlipRandomly(const LevelGrid& matrix);

    // Level stepping: set the current level (RunTimeValues) and open the play screen.
    void LoadLevel(int levelNumber);
    void LoadNextLevel();
    void LoadPreviousLevel();
    void LoadNext10Level();
    void LoadPrevious10Level();

    // Panel switches of the editor screen.
    void Storage();
    void Cloud();
    void Database();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    const MessageTable* Messages() const override;  // "LoadLevel"

private:
    void ShowEvent(const rules::MoveEvent& event);
    static Routine Replay(Ref<LevelBuilder> board);
    // Links, numbers and twins from the rules' board, once every object is made.
    void JoinToRules();
    GameObject* CreateCell(GameObject* original, int x, int y, const char* kind);
    GameObject* CreateBall(GameObject* original, Vec3 position, int x, int y, const char* colour);
    // Every screen change from here goes through this one place.
    static void LoadGameplayScreen();

    rules::MoveLog pending_;  // the replay's events from the first wave not yet shown
    size_t next_ = 0;
    RoutineHandle replay_;
};

}  // namespace pb
