// Turns a level's grid into the live board: a cell object per cell code with a cell kind, a
// ball object per code with a ball kind, the links between neighbouring cells, the pairing of
// twins and the goal list the controller checks. It lays the board out centred on screen and
// tears the previous board down first. One per play (or editor) screen, reached through
// Instance.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "level/LevelGrid.h"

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

    // Every board is built through the controller, which resets the level's counters first.
    void PrepareLevel(const LevelInfo& toBeLoaded);
    void PrepareLevel(const std::string& level);  // a catalogue level by title
    void PrepareLevel(int level);
    // Builds the board itself; the controller's SetLevelInfo is the one caller.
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

    // Level stepping: set the saved-data store's current level and open the play screen.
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
    GameObject* CreateCell(GameObject* original, int x, int y, const char* kind);
    GameObject* CreateBall(GameObject* original, Vec3 position, int x, int y, const char* colour);
    // Every screen change from here goes through this one place.
    static void LoadGameplayScreen();
};

}  // namespace pb
