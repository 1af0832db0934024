// One headless frame of the play screen with a full 8 x 8 board and a move in progress: the
// controller reading input, 56 balls (seven of them gliding), 64 cells looking for arrivals,
// the routines and tweens of the push. Whenever the board comes to rest a new push starts
// (outside the timing), so every timed frame has a move under way.
#include <benchmark/benchmark.h>

#include "board/BallScript.h"
#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/Engine.h"
#include "level/LevelInfo.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "play/GameController.h"
#include "tools/play/PlayLayout.h"

namespace pb {
namespace {

// Every row: seven white balls and one free cell, so a push moves seven balls at a time.
LevelGrid FullBoard() {
    LevelGrid grid;
    for (auto& row : grid) {
        row.fill(220);
        row[7] = 200;
    }
    return grid;
}

void BM_PlayFrameWithAMoveInProgress(benchmark::State& state) {
    HeadlessPlatform platform;
    Log::SetEcho(false);
    auto store = InstallPreferenceStore(*platform.files);
    Engine engine;
    play::PlayScreen screen = play::LoadPlayScreen(LevelInfo("bench", FullBoard()));
    engine.RunUntil([&] { return play::BoardAtRest(screen); });

    int row = 0;
    bool right = true;
    auto startPush = [&] {
        // Right from the first column, then left from the second, row after row.
        Grid* cell = screen.builder->levelGrids[row][right ? 0 : 1].get();
        screen.controller->StartRoutine(
            screen.controller->MoveBallAction(cell->ball, right ? Direction::Right : Direction::Left, true));
        if (!right) row = (row + 1) % 8;
        right = !right;
    };
    startPush();
    int moves = 1;
    for (auto _ : state) {
        engine.Frame();
        if (!screen.controller->MoveInProgress() && play::BoardAtRest(screen)) {
            state.PauseTiming();
            startPush();
            ++moves;
            state.ResumeTiming();
        }
    }
    state.counters["moves"] = moves;
}
BENCHMARK(BM_PlayFrameWithAMoveInProgress)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace pb
