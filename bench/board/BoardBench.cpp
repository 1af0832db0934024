// The board headless: building a full board, asking whether a long run can be pushed, and a
// push with the frame that follows it.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/BallScript.h"
#include "board/BoardTemplates.h"
#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/Engine.h"
#include "level/LevelInfo.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "play/GameController.h"

namespace pb {
namespace {

struct Board {
    HeadlessPlatform platform;
    Engine engine;
    GameController* controller;
    LevelBuilder* builder;
    Board() {
        Log::SetEcho(false);
        controller = GameObject::Create("Game Controller")->AddComponent<GameController>();
        builder = GameObject::Create("Level Builder")->AddComponent<LevelBuilder>();
        builder->levelNumber = -1;
        BoardTemplates::CreateFor(*builder);
        controller->PlayOn(*builder);
        engine.Frame();
    }
    BallScript* BallAt(int row, int column) { return builder->levelGrids[row][column]->ball.get(); }
};

// Every cell there, every other one holding a ball.
LevelGrid FullBoard() {
    LevelGrid grid;
    for (int row = 0; row < LEVEL_ROWS; ++row)
        for (int column = 0; column < LEVEL_COLUMNS; ++column) grid[row][column] = (row + column) % 2 ? 220 : 210;
    return grid;
}

// One row: seven balls and one free cell at the left end.
LevelGrid LongRun() {
    LevelGrid grid = DefaultLevelGrid();
    grid[0] = {210, 220, 220, 220, 220, 220, 220, 220};
    return grid;
}

void BM_BuildFullBoard(benchmark::State& state) {
    Board board;
    auto level = std::make_shared<LevelInfo>("full", FullBoard());
    for (auto _ : state) {
        board.controller->SetLevelInfo(level);
        board.engine.Frame();  // the previous board goes at the frame's end
    }
    state.counters["objects"] = static_cast<double>(board.builder->allBoardObjects.size());
}
BENCHMARK(BM_BuildFullBoard)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CanMoveLongRun(benchmark::State& state) {
    Board board;
    board.controller->SetLevelInfo(std::make_shared<LevelInfo>("run", LongRun()));
    board.engine.Frame();
    BallScript* back = board.BallAt(0, 7);
    for (auto _ : state) benchmark::DoNotOptimize(back->CanMove(Direction::Left));
}
BENCHMARK(BM_CanMoveLongRun);

// Pushes the run of seven to one end and back, a frame after each push.
void BM_PushLongRunAndFrame(benchmark::State& state) {
    Board board;
    board.controller->SetLevelInfo(std::make_shared<LevelInfo>("run", LongRun()));
    board.engine.Frame();
    bool left = true;
    for (auto _ : state) {
        BallScript* pusher = left ? board.BallAt(0, 7) : board.BallAt(0, 0);
        pusher->Move(left ? Direction::Left : Direction::Right);
        board.engine.Frame();
        left = !left;
    }
}
BENCHMARK(BM_PushLongRunAndFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pb
