// The real play screen (controller, builder and templates, undo control, destroyer) on a
// headless engine with a real preference store and usage log, and helpers to build a board
// from rows of cell codes, to touch and drag with the pointer in world units, and to read the
// board back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BallScript.h"
#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "level/LevelInfo.h"
#include "level/RunTimeValues.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/local/JsonLinesUsageStatistics.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "play/GameController.h"
#include "progress/GameDataManagement.h"
#include "tests/support/BoardRows.h"
#include "tools/play/PlayLayout.h"

namespace pb::test {

class PlayFixture : public ::testing::Test {
protected:
    PlayFixture()
        : store(InstallPreferenceStore(*platform.files)), usage(platform.files->DataPath("usage.jsonl")) {
        Platform().usage = &usage;
        RunTimeValues::Reset();
    }
    ~PlayFixture() override { RunTimeValues::Reset(); }

    void Load(const LevelGrid& grid, int bestMoves = 0, const std::string& screenName = "02 Gameplay") {
        LevelInfo level("test", grid);
        level.moves = bestMoves;
        screen = play::LoadPlayScreen(level, screenName);
        controller = screen.controller;
        Rest();
    }
    void Rest() {
        engine.RunFrames(3);
        ASSERT_TRUE(engine.RunUntil([this] { return play::BoardAtRest(screen); }, 3600)) << "the board never rests";
    }

    Grid* CellAt(int row, int column) const { return screen.builder->levelGrids[row][column].get(); }
    BallScript* BallAt(int row, int column) const {
        Grid* cell = CellAt(row, column);
        return cell ? cell->ball.get() : nullptr;
    }
    Vec3 CentreOf(int row, int column) const { return CellAt(row, column)->gameObject()->Position(); }
    // The board as W, B, R and U (blue) for the balls, "." for an empty cell, "#" for none.
    std::string Row(int row) const {
        std::string text;
        for (int column = 0; column < LEVEL_COLUMNS; ++column) {
            Grid* cell = CellAt(row, column);
            BallScript* ball = cell ? cell->ball.get() : nullptr;
            if (!cell)
                text += '#';
            else if (!ball)
                text += '.';
            else
                text += ball->gameObject()->tag == "BlueBall" ? 'U' : ball->gameObject()->tag[0];
        }
        return text;
    }
    // The top `count` rows, each cut to its first `width` places.
    std::vector<std::string> Rows(int count, int width) const {
        std::vector<std::string> rows;
        for (int row = 0; row < count; ++row) rows.push_back(Row(row).substr(0, width));
        return rows;
    }

    // --- the pointer, in world units ---
    Vec2 ScreenOf(Vec3 world) const { return screen.camera->WorldToScreen(world); }
    void Press(Vec3 world) {
        finger = world;
        platform.input.PointerDown(ScreenOf(world));
        engine.Frame();
    }
    // Moves the finger by delta in steps of at most 10 units, one frame each.
    void MoveBy(Vec2 delta) {
        int steps = std::max(1, int(std::ceil(delta.Length() / 10)));
        Vec3 from = finger;
        for (int i = 1; i <= steps; ++i) {
            finger = from + Vec3(delta * (float(i) / steps), 0);
            platform.input.PointerMove(ScreenOf(finger));
            engine.Frame();
        }
    }
    void Release() {
        platform.input.PointerUp(ScreenOf(finger));
        engine.Frame();
    }
    // A whole swipe of one cell from the ball's cell, then rest.
    void Swipe(int row, int column, Direction direction) {
        const Vec2 steps[] = {{80, 0}, {0, 80}, {-80, 0}, {0, -80}};
        Press(CentreOf(row, column));
        MoveBy(steps[int(direction)]);
        Release();
        Rest();
    }
    void PressKey(Key key) {
        platform.input.KeyDown(key);
        engine.Frame();
        platform.input.KeyUp(key);
        engine.Frame();
    }
    int Played(const std::string& clip) const { return platform.audio.CountOf(clip); }

    HeadlessPlatform platform;
    std::unique_ptr<SqlitePreferenceStore> store;
    JsonLinesUsageStatistics usage;
    Engine engine;
    play::PlayScreen screen;
    GameController* controller = nullptr;
    Vec3 finger;
};

}  // namespace pb::test
