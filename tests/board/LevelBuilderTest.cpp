// Building boards: geometry and re-centring, names and tags, the factories, links, twins,
// tear-down, the grid transforms and level stepping.
#include <gtest/gtest.h>

#include <set>

#include "board/BlueBallScript.h"
#include "board/RedBallScript.h"
#include "engine/Screens.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "platform/Log.h"
#include "tests/board/BoardFixture.h"

namespace pb {
namespace {

using test::Board;
using LevelBuilderTest = test::BoardFixture;

// With all 64 cells occupied there is no free row or column to share out, so the corner stays put.
// Cells are 80 apart: the last column lies at -280 + 7 * 80 = 280 and the last row at 320 - 7 * 80
// = -240. The object names count rows and columns from 1, while CellAt counts from 0.
TEST_F(LevelBuilderTest, FullBoardIsNotShiftedAndStartsAtItsCorner) {
    LevelGrid grid;
    for (auto& row : grid) row.fill(210);
    Build(grid);
    EXPECT_FLOAT_EQ(builder->xStartPoint, -280);
    EXPECT_FLOAT_EQ(builder->yStartPoint, 320);
    EXPECT_EQ(CellAt(0, 0)->gameObject()->Position(), Vec3(-280, 320, 0));
    EXPECT_EQ(CellAt(7, 7)->gameObject()->Position(), Vec3(280, -240, 0));
    EXPECT_EQ(CellAt(0, 0)->gameObject()->name, "Row: 1 Column: 1 - Hole");
    EXPECT_EQ(builder->allBoardObjects.size(), 64u);
}

TEST_F(LevelBuilderTest, RecentringCentresTheOccupiedBox) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        float x, y;  // the centre of cell [0, 0]
    };
    // The board moves by half the free columns and rows, 80 units each. In "left half" columns 0
    // to 3 are used and four are free, so x moves by 2 * 80 to -120, while all eight rows are used
    // and y stays at 320. In "rows 2 to 5" two rows are free on either side, so the box is already
    // centred and nothing moves.
    const Case cases[] = {
        // No cell at all: a = b = c = d = 0, a shift of 3.5 cells right and down.
        {"only gaps", {}, -280 + 3.5f * 80, 320 - 3.5f * 80},
        {"one cell top left", {"210"}, -280 + 3.5f * 80, 320 - 3.5f * 80},
        {"left half", {"210 210 210 210", "210 210 210 210", "210", "210", "210", "210", "210", "210"}, -280 + 2 * 80, 320},
        {"rows 2 to 5 all across",
         {"", "", "210 210 210 210 210 210 210 210", "210", "210", "210 210 210 210 210 210 210 210"}, -280, 320},
        // A code of 0 makes no cell, but counts as occupied for the box.
        {"code 0 widens the box", {"0 110 110 110 110 110 110 210", "", "", "", "", "", "", "210"}, -280, 320},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(Board(c.rows), 1);
        EXPECT_FLOAT_EQ(builder->xStartPoint, c.x);
        EXPECT_FLOAT_EQ(builder->yStartPoint, c.y);
    }
}

TEST_F(LevelBuilderTest, SemiGameplayBoardSitsLower) {
    Screens::Register("Semi Gameplay", [] {
        auto* semiController = GameObject::Create("Game Controller")->AddComponent<GameController>();
        auto* semiBuilder = GameObject::Create("Level Builder")->AddComponent<LevelBuilder>();
        semiBuilder->levelNumber = -1;
        semiController->PlayOn(*semiBuilder);
    });
    engine.LoadScreenNow("Semi Gameplay");
    BoardTemplates::CreateFor(*LevelBuilder::Instance);
    // A full board is not shifted by re-centring, so the whole difference from the usual start of
    // 320 comes from the screen: 100 units lower, with x unchanged.
    LevelGrid grid;
    for (auto& row : grid) row.fill(210);
    GameController::Instance->SetLevelInfo(std::make_shared<LevelInfo>("full", grid));
    EXPECT_FLOAT_EQ(LevelBuilder::Instance->xStartPoint, -280);
    EXPECT_FLOAT_EQ(LevelBuilder::Instance->yStartPoint, 220);
}

TEST_F(LevelBuilderTest, OnlyGapsBuildsNothing) {
    // None of these codes may make a cell or a ball. The negative one shows that -210 is not taken
    // for 210, which would be a plain cell. The controller must still be given the goal list,
    // though it is empty.
    Build(Board({"110 0 -210 610 710"}));
    EXPECT_TRUE(builder->allBoardObjects.empty());
    EXPECT_TRUE(builder->goalList.empty());
    EXPECT_EQ(controller->gridGoalList, &builder->goalList);
}

TEST_F(LevelBuilderTest, FactoriesNamesTagsAndDepths) {
    // The hundreds digit picks the cell (2 hole, 3 goal, 5 rotateable), the tens digit the ball (2
    // white, 3 black, 4 red, 5 blue, 1 none), and the units digit is the ball's symbol or the
    // cell's direction. So 341 is a goal that starts with a red ball of symbol 1 on it.
    Build(Board({"220 330 341 552", "110 626 120 210"}), 1);
    EXPECT_EQ(CellAt(0, 0)->gameObject()->name, "Row: 1 Column: 1 - Hole");
    EXPECT_EQ(CellAt(0, 1)->gameObject()->name, "Row: 1 Column: 2 - Goal");
    EXPECT_EQ(CellAt(0, 1)->gameObject()->tag, "Goal");
    EXPECT_EQ(CellAt(0, 3)->gameObject()->name, "Row: 1 Column: 4 - Rotateable Dash");
    EXPECT_EQ(CellAt(0, 3)->gameObject()->tag, "Rotateable Dash Hole");
    EXPECT_EQ(CellAt(1, 0), nullptr);
    EXPECT_EQ(CellAt(1, 1), nullptr);  // hundreds digit 6: no cell

    EXPECT_EQ(BallAt(0, 0)->gameObject()->name, "Ball: White - Row: 1 Column: 1");
    EXPECT_EQ(BallAt(0, 0)->gameObject()->tag, "WhiteBall");
    EXPECT_EQ(BallAt(0, 1)->gameObject()->tag, "BlackBall");
    EXPECT_EQ(BallAt(0, 2)->gameObject()->name, "Ball: Red - Row: 1 Column: 3");
    EXPECT_EQ(BallAt(0, 2)->gameObject()->tag, "RedBall");
    EXPECT_EQ(BallAt(0, 3)->gameObject()->tag, "BlueBall");
    // In 552 the one units digit serves twice: it is the blue ball's id here and the direction of
    // the cell under it in the next check.
    EXPECT_EQ(dynamic_cast<BlueBallScript*>(BallAt(0, 3))->id, 2);
    EXPECT_EQ(DirectionalAt(0, 3)->direction, Direction::Left);  // 552: units 2
    EXPECT_TRUE(LevelBuilder::levelHasBlackBall);
    // Balls are made in front of the cells and settle nearer still.
    EXPECT_FLOAT_EQ(BallAt(0, 0)->gameObject()->Position().z, -4);
    ASSERT_EQ(builder->goalList.size(), 2u);  // 330 and 341, in creation order
    EXPECT_EQ(builder->goalList[0].get(), CellAt(0, 1));
    EXPECT_EQ(builder->goalList[1].get(), CellAt(0, 2));
}

// Code 120 asks for a white ball where there is no cell. The ball is still made, at the place of
// its column, one cell width of 80 from the start point, but with a null grid it has no neighbours
// to go to, so CanMove must cope with that and answer false.
TEST_F(LevelBuilderTest, BallOnAGapBelongsToNoCell) {
    Build(Board({"210 120 210"}));
    auto balls = GameObject::FindGameObjectsWithTag("WhiteBall");
    ASSERT_EQ(balls.size(), 1u);
    BallScript* stray = balls[0]->GetComponent<BallScript>();
    EXPECT_EQ(stray->grid.get(), nullptr);
    EXPECT_FALSE(stray->CanMove(Direction::Right));
    EXPECT_FLOAT_EQ(balls[0]->Position().x, builder->xStartPoint + 80);
    EXPECT_EQ(CellAt(0, 0)->right.get(), nullptr);  // the gap splits the row
    EXPECT_FALSE(LevelBuilder::levelHasBlackBall);
}

// The digits 0 to 3 stand for right, up, left and down, and larger ones wrap round: 416 gives 6 %
// 4 = 2, left, and 517 gives 7 % 4 = 3, down. The rule is the same for cells of the 400s and the
// 500s.
TEST_F(LevelBuilderTest, DirectionIsTheUnitsDigitModuloFour) {
    Build(Board({"410 411 412 413 416 517"}));
    const Direction expected[] = {Direction::Right, Direction::Up, Direction::Left, Direction::Down, Direction::Left,
                                  Direction::Down};
    for (int column = 0; column < 6; ++column) EXPECT_EQ(DirectionalAt(0, column)->direction, expected[column]) << column;
}

TEST_F(LevelBuilderTest, NeighboursAreLinkedBothWaysAndGapsSplitRuns) {
    // Row 0 has its gap at column 2 and row 1 at column 1. A link joins only cells that touch, so
    // (0, 1) does not reach over the gap to (0, 3), and outer sides stay null.
    Build(Board({"210 210 110 210", "210 110 210 210"}));
    EXPECT_EQ(CellAt(0, 0)->right.get(), CellAt(0, 1));
    EXPECT_EQ(CellAt(0, 1)->left.get(), CellAt(0, 0));
    EXPECT_EQ(CellAt(0, 1)->right.get(), nullptr);
    EXPECT_EQ(CellAt(0, 3)->left.get(), nullptr);
    EXPECT_EQ(CellAt(0, 0)->down.get(), CellAt(1, 0));
    EXPECT_EQ(CellAt(1, 0)->up.get(), CellAt(0, 0));
    EXPECT_EQ(CellAt(0, 1)->down.get(), nullptr);
    EXPECT_EQ(CellAt(0, 3)->down.get(), CellAt(1, 3));
    EXPECT_EQ(CellAt(0, 0)->up.get(), nullptr);
    EXPECT_EQ(CellAt(0, 0)->left.get(), nullptr);
}

TEST_F(LevelBuilderTest, TwinsPairBothWaysByColourAndSymbol) {
    // By colour and symbol these are two red balls of symbol 2, one blue of symbol 2, two blue of
    // symbol 0 and one red of symbol 1. Symbol 0 is a real symbol and pairs like the others.
    Build(Board({"242 242 252 250 250 241"}), 1);
    auto* redA = dynamic_cast<RedBallScript*>(BallAt(0, 0));
    auto* redB = dynamic_cast<RedBallScript*>(BallAt(0, 1));
    auto* blueStar = dynamic_cast<BlueBallScript*>(BallAt(0, 2));
    auto* blueA = dynamic_cast<BlueBallScript*>(BallAt(0, 3));
    auto* blueB = dynamic_cast<BlueBallScript*>(BallAt(0, 4));
    auto* redSquare = dynamic_cast<RedBallScript*>(BallAt(0, 5));
    EXPECT_EQ(redA->redBallTwin.get(), redB);
    EXPECT_EQ(redB->redBallTwin.get(), redA);
    EXPECT_EQ(blueA->blueBallTwin.get(), blueB);
    EXPECT_EQ(blueB->blueBallTwin.get(), blueA);
    // A red and a blue ball of one symbol are not twins; a lone symbol has none.
    EXPECT_EQ(blueStar->blueBallTwin.get(), nullptr);
    EXPECT_EQ(redSquare->redBallTwin.get(), nullptr);
    // The list counts every red and blue ball, with or without a twin.
    EXPECT_EQ(builder->dualityObjects.size(), 6u);
}

// Each ball takes as its twin the last one made among the others of its colour and symbol. For the
// first and second that is the third, and for the third it is the second. Twin links therefore
// need not be mutual: no ball points back at the first.
TEST_F(LevelBuilderTest, ThreeOfOneSymbolPairWithTheLastMade) {
    Build(Board({"243 243 243"}), 1);
    auto* first = dynamic_cast<RedBallScript*>(BallAt(0, 0));
    auto* second = dynamic_cast<RedBallScript*>(BallAt(0, 1));
    auto* third = dynamic_cast<RedBallScript*>(BallAt(0, 2));
    EXPECT_EQ(first->redBallTwin.get(), third);
    EXPECT_EQ(second->redBallTwin.get(), third);
    EXPECT_EQ(third->redBallTwin.get(), second);
}

TEST_F(LevelBuilderTest, RebuildTearsTheOldBoardDown) {
    Build(Board({"220 330 241 241"}));
    // A Ref turns false once its object is destroyed, so these two, taken before the rebuild, show
    // that the old ball and goal are really gone and not just dropped from the lists.
    Ref<GameObject> oldBall = BallAt(0, 0)->gameObject();
    Ref<Grid> oldGoal = CellAt(0, 1);
    controller->gameIsComlete = true;
    Build(Board({"210 320"}));
    EXPECT_FALSE(oldBall);
    EXPECT_FALSE(oldGoal);
    EXPECT_EQ(builder->dualityObjects.size(), 0u);
    // Both boards have one goal, so a list that was not emptied would hold two here.
    EXPECT_EQ(builder->goalList.size(), 1u);
    EXPECT_EQ(builder->allBoardObjects.size(), 3u);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("RedBall").size(), 0u);
    EXPECT_FALSE(LevelBuilder::levelHasBlackBall);
    EXPECT_FALSE(controller->gameIsComlete);
    EXPECT_EQ(controller->gridGoalList, &builder->goalList);
}

TEST_F(LevelBuilderTest, EditorBoardsAreNotRecentredAndNotBuiltOnStart) {
    Screens::Register("07 Level Editor", [] {});
    engine.LoadScreenNow("07 Level Editor");
    auto* editorController = GameObject::Create("Game Controller")->AddComponent<GameController>();
    auto* editorBuilder = GameObject::Create("Level Builder")->AddComponent<LevelBuilder>();
    BoardTemplates::CreateFor(*editorBuilder);
    editorController->PlayOn(*editorBuilder);
    // Index 0 could name a real level, yet a frame on the editor screen builds nothing; the board
    // appears only when SetLevelInfo hands one over.
    editorBuilder->levelNumber = 0;
    engine.Frame();
    EXPECT_TRUE(editorBuilder->allBoardObjects.empty());
    editorController->SetLevelInfo(std::make_shared<LevelInfo>("t", Board({"210"})));
    // On a gameplay board a lone top left cell would be moved to x = 0, y = 40; in the editor it
    // keeps its place in the corner.
    EXPECT_FLOAT_EQ(editorBuilder->xStartPoint, -280);
    EXPECT_FLOAT_EQ(editorBuilder->yStartPoint, 320);
    EXPECT_EQ(editorBuilder->allBoardObjects.size(), 1u);
}

// A fresh screen whose controller and builder have not started yet, the builder reading the
// given community list with the second level chosen.
struct CommunityScreen {
    GameController* controller;
    LevelBuilder* builder;
};
CommunityScreen OpenCommunityScreen(Engine& engine, SharedLevelList& list) {
    // The level choice has to be in place before the builder is created, because the builder
    // already has its levelNumber before the first frame. The list is set before that frame too,
    // as the level is built from it then. It is kept by address, so the caller's list must outlive
    // the screen.
    RunTimeValues::isCommunityLevels = true;
    RunTimeValues::currentLevel = 1;
    Screens::Register("Board Test", [] {});
    engine.LoadScreenNow("Board Test");
    CommunityScreen screen;
    screen.controller = GameObject::Create("Game Controller")->AddComponent<GameController>();
    screen.builder = GameObject::Create("Level Builder")->AddComponent<LevelBuilder>();
    BoardTemplates::CreateFor(*screen.builder);
    screen.controller->PlayOn(*screen.builder);
    screen.builder->levelList = &list;
    return screen;
}

TEST_F(LevelBuilderTest, ScreenStartBuildsTheChosenCommunityLevel) {
    std::vector<LevelInfo> community{LevelInfo("first", Board({"210"})), LevelInfo("second", Board({"220 210 320"}))};
    SharedLevelList list{&community};
    auto [playController, playBuilder] = OpenCommunityScreen(engine, list);
    EXPECT_EQ(playBuilder->levelNumber, 1);
    engine.Frame();
    ASSERT_TRUE(playController->levelInfo);
    EXPECT_EQ(playController->levelInfo->title, "second");
    EXPECT_EQ(playBuilder->allBoardObjects.size(), 5u);  // three cells, two balls
    EXPECT_EQ(playBuilder->goalList.size(), 1u);
}

TEST_F(LevelBuilderTest, LevelIndexOutsideTheListBuildsNothing) {
    // The helper chooses index 1, but a list of one level ends at index 0. The controller is then
    // left without a level and the builder without a board.
    std::vector<LevelInfo> community{LevelInfo("only", Board({"210"}))};
    SharedLevelList list{&community};
    auto [playController, playBuilder] = OpenCommunityScreen(engine, list);
    engine.Frame();
    EXPECT_FALSE(playController->levelInfo);
    EXPECT_TRUE(playBuilder->allBoardObjects.empty());
}

TEST_F(LevelBuilderTest, UnknownCatalogueTitleKeepsThePreviousBoard) {
    Build(Board({"220 210"}));
    Log::Clear();
    // The lookup fails before anything is torn down, so the two cells and the ball built above are
    // still there. In the row text W is a white ball, a dot an empty cell and # no cell.
    builder->PrepareLevel(std::string("no such level title"));
    engine.Frame();
    EXPECT_TRUE(Log::Contains("NOTHING TO LOAD. DATA IS NULL."));
    EXPECT_EQ(builder->allBoardObjects.size(), 3u);
    EXPECT_EQ(Row(0), "W.######");
}

TEST_F(LevelBuilderTest, LevelSteppingSetsTheLevelAndOpensGameplay) {
    int opened = 0;
    // The screen has to make a builder of its own, because the next round of the loop takes its
    // LevelBuilder::Instance from the screen opened by the round before.
    Screens::Register("02 Gameplay", [&opened] {
        ++opened;
        GameObject::Create("Level Builder")->AddComponent<LevelBuilder>();
    });
    // A pointer to member lets one loop run all four stepping methods, with the level index before
    // and after.
    struct Step {
        void (LevelBuilder::*step)();
        int from, to;
    };
    const Step steps[] = {{&LevelBuilder::LoadNextLevel, 4, 5},
                          {&LevelBuilder::LoadPreviousLevel, 0, -1},  // no bound check here
                          {&LevelBuilder::LoadNext10Level, 4, 14},
                          {&LevelBuilder::LoadPrevious10Level, 14, 4}};
    for (const auto& s : steps) {
        LevelBuilder* current = LevelBuilder::Instance;
        ASSERT_NE(current, nullptr);
        RunTimeValues::currentLevel = s.from;
        int before = opened;
        (current->*s.step)();
        // The frames give the screen change time to happen before the counter and the current
        // screen are read.
        engine.RunFrames(2);
        EXPECT_EQ(RunTimeValues::currentLevel, s.to);
        EXPECT_EQ(opened, before + 1);
        EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");
    }
}

TEST_F(LevelBuilderTest, LoadLevelByMessage) {
    Screens::Register("02 Gameplay", [] {});
    // The method is looked up by its name with 7 as its argument, and SendMessage must report true
    // for it.
    EXPECT_TRUE(builder->gameObject()->SendMessage("LoadLevel", 7));
    engine.RunFrames(2);
    EXPECT_EQ(RunTimeValues::currentLevel, 7);
    EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");
}

LevelGrid Numbered() {
    LevelGrid grid;
    // Each value tells where it came from: 73 is row 7, column 3. All 64 differ, so a cell that
    // lands in the wrong place cannot go unnoticed.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) grid[i][j] = i * 10 + j;
    return grid;
}

TEST(GridTransforms, RotateAndFlip) {
    LevelGrid grid = Numbered();
    // A turn puts the old cell [j][7 - i] at [i][j], so [3][5] comes from [5][4]. The corner
    // checks are needed to fix the direction, since four turns the wrong way would also give the
    // grid back.
    LevelGrid turned = LevelBuilder::RotateMatrixCounterClockwise(grid);
    EXPECT_EQ(turned[0][0], 7);   // the right column becomes the top row
    EXPECT_EQ(turned[0][7], 77);
    EXPECT_EQ(turned[7][0], 0);
    EXPECT_EQ(turned[3][5], grid[5][4]);
    LevelGrid back = grid;
    for (int i = 0; i < 4; ++i) back = LevelBuilder::RotateMatrixCounterClockwise(back);
    EXPECT_EQ(back, grid);
    LevelGrid vertical = LevelBuilder::FlipMatrixVertically(grid);
    EXPECT_EQ(vertical[0][3], 73);
    EXPECT_EQ(vertical[7][3], 3);
    LevelGrid horizontal = LevelBuilder::FlipMatrixHorizontally(grid);
    EXPECT_EQ(horizontal[2][0], 27);
    EXPECT_EQ(horizontal[2][7], 20);
}

TEST(GridTransforms, RandomTransformLogsItsDrawAndAppliesIt) {
    HeadlessPlatform platform;
    LevelGrid grid = Numbered();
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        // Clearing the log each round makes sure that the last line read below belongs to this
        // call.
        Log::Clear();
        LevelGrid result = LevelBuilder::RotateAndFlipRandomly(grid);
        auto lines = Log::Lines();
        ASSERT_FALSE(lines.empty());
        std::string draw = lines.back().text;
        ASSERT_EQ(draw.size(), 5u) << draw;
        // The first character of the logged text is the number of turns and the fifth the flip: 0
        // is horizontal, 1 vertical, anything else none. The turns are applied before the flip,
        // and that order matters: after a single quarter turn, flipping first would give another
        // grid.
        int turns = draw[0] - '0', flip = draw[4] - '0';
        LevelGrid expected = grid;
        for (int t = 0; t < turns; ++t) expected = LevelBuilder::RotateMatrixCounterClockwise(expected);
        if (flip == 0) expected = LevelBuilder::FlipMatrixHorizontally(expected);
        if (flip == 1) expected = LevelBuilder::FlipMatrixVertically(expected);
        EXPECT_EQ(result, expected) << draw;
        seen.insert(draw);
    }
    EXPECT_EQ(seen.size(), 9u);  // every rotation and flip is drawn
}

}  // namespace
}  // namespace pb
