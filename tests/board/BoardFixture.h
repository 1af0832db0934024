// A headless play screen with a real controller, builder and board templates, and helpers to
// build a board from a few rows of cell codes and to read it back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BallScript.h"
#include "board/BoardTemplates.h"
#include "board/DirectionalGrid.h"
#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "layout/GameEvent.h"
#include "level/LevelInfo.h"
#include "level/RunTimeValues.h"
#include "platform/headless/HeadlessPlatform.h"
#include "play/GameController.h"
#include "progress/GameDataManagement.h"
#include "tests/support/BoardRows.h"

namespace pb::test {

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RunTimeValues::Reset();
        GameObject* controllerObject = GameObject::Create("Game Controller");
        controller = controllerObject->AddComponent<GameController>();
        for (int i = 1; i <= 9; ++i) controller->ballMovementSound.push_back("Ball-Move-" + std::to_string(i));
        controller->goalFlash = BoardTemplates::CreateGoalFlash();
        controller->goalFlashSound = "Goal-Flash";
        controller->movesCounter = &movesCounter;
        builder = GameObject::Create("Level Builder")->AddComponent<LevelBuilder>();
        builder->levelNumber = -1;  // the screen start builds nothing; each test builds its own board
        BoardTemplates::CreateFor(*builder);
        controller->PlayOn(*builder);
        engine.Frame();
    }

    // Builds through the controller, as the game does, and lets the balls settle.
    void Build(const LevelGrid& grid, int settleFrames = 60) {
        controller->SetLevelInfo(std::make_shared<LevelInfo>("test", grid));
        engine.RunFrames(settleFrames);
    }

    // Builds the board as its grid stands, as if every directional cell had already tried its
    // ball: the rules' state is the start, with nothing carried on. A board set up for one rule
    // at a time, with balls that would otherwise be carried on at once.
    void BuildStill(const LevelGrid& grid) {
        controller->SetLevelInfo(std::make_shared<LevelInfo>("test", grid));
        builder->StopReplay();
        builder->state = rules::Position::Start(*builder->layout);
        engine.RunFrames(60);
    }
    // The rules' board as the builder holds it.
    rules::Rules BoardRules() const { return builder->BoardRules(); }

    Grid* CellAt(int row, int column) const { return builder->levelGrids[row][column].get(); }
    BallScript* BallAt(int row, int column) const {
        Grid* cell = CellAt(row, column);
        return cell ? cell->ball.get() : nullptr;
    }
    DirectionalGrid* DirectionalAt(int row, int column) const { return dynamic_cast<DirectionalGrid*>(CellAt(row, column)); }
    // The board as ball tags, "." for an empty cell and "#" for no cell: one text per row.
    std::string Row(int row) const {
        std::string text;
        for (int column = 0; column < LEVEL_COLUMNS; ++column) {
            Grid* cell = CellAt(row, column);
            BallScript* ball = cell ? cell->ball.get() : nullptr;
            text += !cell ? '#' : !ball ? '.' : ball->gameObject()->tag[0];
        }
        return text;
    }
    // Every ball's cell points back at it and no cell holds a ball that lives elsewhere.
    void ExpectLinksConsistent() const {
        for (int row = 0; row < LEVEL_ROWS; ++row)
            for (int column = 0; column < LEVEL_COLUMNS; ++column) {
                Grid* cell = CellAt(row, column);
                if (cell && cell->ball) {
                    EXPECT_EQ(cell->ball->grid.get(), cell) << "cell " << row << "," << column;
                }
            }
        for (const char* tag : {"WhiteBall", "BlackBall", "RedBall", "BlueBall"})
            for (GameObject* object : GameObject::FindGameObjectsWithTag(tag)) {
                BallScript* ball = object->GetComponent<BallScript>();
                if (ball->grid) {
                    EXPECT_EQ(ball->grid->ball.get(), ball) << object->name;
                }
            }
    }
    int Played(const std::string& clip) const { return platform.audio.CountOf(clip); }
    int BallSounds() const {
        int count = 0;
        for (auto& play : platform.audio.played) count += play.clip.rfind("Ball-Move-", 0) == 0;
        return count;
    }

    HeadlessPlatform platform;
    Engine engine;
    SharedInt movesCounter;
    GameController* controller = nullptr;
    LevelBuilder* builder = nullptr;
};

}  // namespace pb::test
