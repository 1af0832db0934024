// Directional cells carrying balls on: the wait, the input lock, undo holding them, and the
// bound that keeps closed loops of them from pushing for ever.
#include <gtest/gtest.h>

#include "tests/board/BoardFixture.h"

namespace pb {
namespace {

using test::Board;
using DirectionalCarryTest = test::BoardFixture;

constexpr double FRAME = 1.0 / 60;
constexpr double STEP = 0.02;

TEST_F(DirectionalCarryTest, ArrivingAtACellPointingAtTheEdgeLocksInputAndStays) {
    Build(Board({"220 410"}));
    ASSERT_TRUE(controller->controlEnabled);
    BallScript* ball = BallAt(0, 0);
    ball->Move(Direction::Right);
    engine.RunSeconds(0.05);
    EXPECT_FALSE(controller->controlEnabled);
    EXPECT_GT(controller->countDown, 0.15f);
    EXPECT_LE(controller->countDown, GameController::LOCK_TIME);
    engine.RunSeconds(0.25);
    EXPECT_TRUE(controller->controlEnabled);
    EXPECT_EQ(ball->grid.get(), CellAt(0, 1));
    EXPECT_EQ(BallSounds(), 0);
}

TEST_F(DirectionalCarryTest, RowOfCellsCarriesAtTwoTenthsASecondACellUnderTheLock) {
    Build(Board({"220 410 410 210 210"}));
    BallScript* ball = BallAt(0, 0);
    ball->Move(Direction::Right);
    double start = engine.time;
    std::vector<double> carries;
    Grid* last = ball->grid.get();
    double unlockedAt = -1;
    for (int frame = 0; frame < 120; ++frame) {
        engine.Frame();
        if (ball->grid.get() != last) {
            carries.push_back(engine.time);
            last = ball->grid.get();
        }
        bool pastFirstStep = engine.time - start > STEP + FRAME;
        if (pastFirstStep && controller->controlEnabled && unlockedAt < 0) unlockedAt = engine.time;
    }
    ASSERT_EQ(carries.size(), 2u);
    EXPECT_EQ(ball->grid.get(), CellAt(0, 3));  // the plain cell after the two
    // The arrival is seen at the next physics step; the push follows 0.2 s after that.
    EXPECT_GE(carries[0] - start, DirectionalGrid::PUSH_WAIT);
    EXPECT_LE(carries[0] - start, DirectionalGrid::PUSH_WAIT + STEP + FRAME + 1e-6);
    EXPECT_GE(carries[1] - carries[0], DirectionalGrid::PUSH_WAIT);
    EXPECT_LE(carries[1] - carries[0], DirectionalGrid::PUSH_WAIT + STEP + FRAME + 1e-6);
    // Input stays locked across both carries; the lock of the last directional arrival runs
    // out shortly after the ball comes to rest on the plain cell.
    ASSERT_GT(unlockedAt, 0);
    EXPECT_GE(unlockedAt, carries[1]);
    EXPECT_LE(unlockedAt, carries[1] + (GameController::LOCK_TIME - DirectionalGrid::PUSH_WAIT) + 2 * FRAME + 1e-6);
    EXPECT_EQ(BallSounds(), 2);
    ExpectLinksConsistent();
}

TEST_F(DirectionalCarryTest, BlockedBallStaysUntilRoomIsMadeAcross) {
    // The ball on the directional cell cannot go right; moving the ball above it out of the
    // way does not concern it, but a later arrival elsewhere does not retry it either.
    Build(Board({"220 410 220"}));
    BallAt(0, 0)->Move(Direction::Right);
    engine.RunSeconds(1);
    EXPECT_EQ(Row(0), ".WW#####");
}

TEST_F(DirectionalCarryTest, AnUndoPutsABallBackOnADirectionalCellAndItStaysThere) {
    // The ball carried onto (0,1) is blocked at the edge; moving the other ball down vacates
    // (0,2), and (0,1) pushes its ball across. An undo of that move puts the ball back on
    // (0,1), pointing at the empty (0,2): the board an undo restores is at rest, so it stays.
    Build(Board({"220 410 220", "220 110 210"}));
    auto move = [this](int row, int column, Direction direction) {
        controller->StartRoutine(controller->MoveBallAction(BallAt(row, column), direction, true));
        ASSERT_TRUE(engine.RunUntil([this] { return !controller->MoveInProgress(); }, 600));
    };
    move(0, 0, Direction::Right);
    EXPECT_EQ(Row(0), ".WW#####");
    move(0, 2, Direction::Down);
    EXPECT_EQ(Row(0), "..W#####");
    EXPECT_EQ(Row(1), "W#W#####");
    int sounds = BallSounds();
    ASSERT_TRUE(controller->UndoLastMove());
    EXPECT_TRUE(controller->undoing);
    engine.RunSeconds(1);
    EXPECT_EQ(Row(0), ".WW#####");
    EXPECT_EQ(Row(1), "W#.#####");
    EXPECT_EQ(BallSounds(), sounds);
    EXPECT_EQ(BoardRules().BallAt(builder->state, 1), BallAt(0, 1)->number);  // the rules agree
    // The next move clears the flag and does not retry the ball that was not pushed.
    move(1, 0, Direction::Up);
    EXPECT_FALSE(controller->undoing);
    engine.RunSeconds(1);
    EXPECT_EQ(Row(0), "WWW#####");
    EXPECT_EQ(BallSounds(), sounds + 1);  // the move's own sound, no carry
    ExpectLinksConsistent();
}

// The board on its own, with nobody playing on it: it tells its listeners, without knowing who
// they are, when a ball arrives on a directional cell, when the cell carries it on, and where a
// white ball comes to a goal.
TEST(BoardEvents, TheBoardTellsItsListenersOfArrivalsCarriesAndGoals) {
    HeadlessPlatform platform;
    Engine engine;
    auto* board = GameObject::Create("Level Builder")->AddComponent<LevelBuilder>();
    board->levelNumber = -1;
    BoardTemplates::CreateFor(*board);
    std::vector<std::pair<std::string, double>> heard;
    board->ballArrived.push_back([&] { heard.push_back({"arrived", engine.time}); });
    board->ballCarried.push_back([&] { heard.push_back({"carried", engine.time}); });
    std::vector<Vec3> flashes;
    board->goalFlash.push_back([&](Vec3 at) { flashes.push_back(at); });
    int built = 0;
    board->boardBuilt.push_back([&](std::vector<Ref<Grid>>* goals) { built += int(goals->size()); });
    board->PrepareLevel(test::Board({"220 410 310"}));
    EXPECT_EQ(built, 1);
    engine.Frame();
    double start = engine.time;
    board->BallView(0)->Move(Direction::Right);
    engine.RunSeconds(1);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, "arrived");
    EXPECT_LE(heard[0].second - start, STEP + FRAME + 1e-6);  // at the next physics step
    EXPECT_EQ(heard[1].first, "carried");
    EXPECT_GE(heard[1].second - heard[0].second, DirectionalGrid::PUSH_WAIT - 1e-6);
    ASSERT_EQ(flashes.size(), 1u);
    Vec3 goal = board->CellView(2)->gameObject()->Position();
    EXPECT_EQ(flashes[0], Vec3(goal.x, goal.y, -20));
    // A record asked for is handed to the listeners; the board builds nothing by itself.
    std::string requested;
    board->levelRequested.push_back([&](const LevelInfo& level) { requested = level.title; });
    board->PrepareLevel(LevelInfo("asked for", test::Board({"210"})));
    EXPECT_EQ(requested, "asked for");
    EXPECT_EQ(board->allBoardObjects.size(), 4u);
}

// Right, down, left, up: four cells pushing into one another.
const std::vector<std::string> LOOP_WITH_ONE_BALL = {"420 413", "411 412"};

TEST_F(DirectionalCarryTest, ClosedLoopCarriesABallRoundOnceAndStops) {
    Build(Board(LOOP_WITH_ONE_BALL), 0);
    ASSERT_TRUE(engine.RunUntil([this] { return BallAt(1, 0) != nullptr; }, 120));
    ASSERT_TRUE(engine.RunUntil([this] { return controller->controlEnabled && controller->countDown <= 0; }, 600));
    // Round once, back to the cell it started on, which does not push it a second time.
    EXPECT_EQ(Row(0).substr(0, 2), "W.");
    EXPECT_EQ(Row(1).substr(0, 2), "..");
    EXPECT_EQ(BallSounds(), 4);
    engine.RunSeconds(2);
    EXPECT_EQ(Row(0).substr(0, 2), "W.");

    // The next player move starts the count afresh: round again, stopping one cell on.
    BallAt(0, 0)->Move(Direction::Right);
    ASSERT_TRUE(engine.RunUntil([this] { return controller->controlEnabled && controller->countDown <= 0; }, 600));
    EXPECT_EQ(Row(0).substr(0, 2), ".W");
    EXPECT_EQ(Row(1).substr(0, 2), "..");
    ExpectLinksConsistent();
}

TEST_F(DirectionalCarryTest, ClosedLoopOfRetriggersEnds) {
    // Three balls on the loop and one free cell: every push vacates the cell the next one
    // points at, so without a bound the re-triggers would chase the gap round for ever.
    Build(Board({"420 413", "421 422"}), 0);
    ASSERT_TRUE(engine.RunUntil([this] { return BallSounds() > 0; }, 120));
    ASSERT_TRUE(engine.RunUntil([this] { return controller->controlEnabled && controller->countDown <= 0; }, 600));
    int balls = 0;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) balls += BallAt(row, column) != nullptr;
    EXPECT_EQ(balls, 3);
    ExpectLinksConsistent();
    std::string settled = Row(0) + Row(1);
    engine.RunSeconds(2);
    EXPECT_EQ(Row(0) + Row(1), settled);
}

}  // namespace
}  // namespace pb
