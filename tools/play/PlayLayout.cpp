/*
 * Builds the play screen in the running engine and tells when its board is still. LoadPlayScreen
 * registers a function that creates the pieces, loads the screen at once, and returns a copy of
 * the pointers that function filled in. BoardAtRest then polls the pieces and the engine's objects
 * without changing them, so it can serve as the condition of a frame loop.
 */
#include "tools/play/PlayLayout.h"

#include <cmath>
#include <memory>

#include "board/BallScript.h"
#include "board/DirectionalGrid.h"
#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screens.h"
#include "level/LevelInfo.h"
#include "play/GameController.h"
#include "play/GameplayPieces.h"

namespace pb::play {

namespace {

void CreatePlayScreen(const LevelInfo& level, PlayScreen& screen) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->localPosition = {0, 0, -10};
    screen.camera = cameraObject->AddComponent<Camera>();

    // Assigns only the GameplayPieces part, so the camera set above is kept.
    static_cast<GameplayPieces&>(screen) = CreateGameplayPieces();
    // The level is handed over here, not looked up in a list when the builder starts.
    screen.builder->levelNumber = -1;
    screen.builder->PrepareLevel(level);
}

// The arrow has come to the angle of the cell's direction (a turn ends on the plain angle).
bool ShowsItsDirection(const DirectionalGrid& cell) {
    // Direction::Other has no angle to wait for and counts as shown.
    return cell.direction == Direction::Other ||
           std::fabs(cell.arrow->localEulerAngles.z - DirectionalGrid::AngleOf(cell.direction)) < 0.01f;
}

}  // namespace

PlayScreen LoadPlayScreen(const LevelInfo& level, const std::string& screenName) {
    auto screen = std::make_shared<PlayScreen>();
    // The registered function can outlive this call, so it holds its own copy of the level and
    // shares the screen.
    auto record = std::make_shared<LevelInfo>(level);
    Screens::Register(screenName, [screen, record] { CreatePlayScreen(*record, *screen); });
    Engine::Current().LoadScreenNow(screenName);
    return *screen;
}

bool BoardAtRest(const PlayScreen& screen) {
    GameController* controller = screen.controller;
    if (!controller) return true;
    if (controller->MoveInProgress() || controller->countDown > 0) return false;
    // Disabled control means the move is still being handled, except after a win, when it stays
    // off and waiting for it would never end.
    if (!controller->controlEnabled && !controller->gameIsComlete) return false;
    if (screen.builder) {
        if (screen.builder->IsReplaying()) return false;
        for (auto& row : screen.builder->levelGrids)
            for (auto& cell : row)
                if (auto* directional = dynamic_cast<DirectionalGrid*>(cell.get()); directional && directional->arrow)
                    if (!ShowsItsDirection(*directional)) return false;
    }
    for (auto& object : Engine::Current().Objects()) {
        if (object->IsTemplate() || object->IsMarkedForDestruction() || !object->ActiveInHierarchy()) continue;
        auto* ball = object->GetComponent<BallScript>();
        if (!ball) continue;
        if (ball->timeCounter < BallScript::MOTION_TIME) return false;
        // A ball on a gap has no cell to be measured against, so its motion timer alone decides.
        if (Grid* grid = ball->GetGrid()) {
            Vec2 offset = object->Position().xy() - grid->gameObject()->Position().xy();
            if (offset.Length() > 0.5f) return false;
        }
    }
    return true;
}

}  // namespace pb::play
