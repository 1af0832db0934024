// The play screen as the headless player, the tests and the benchmarks build it: a camera,
// the board builder with the board templates, the game controller with its sounds (assets/SoundNames.h)
// and effects, the undo control and the black-ball destroyer. The pictures are the game's own
// sprite names; nothing is drawn headless.
#pragma once

#include <string>

namespace pb {

class BlackBallDestroyer;
class Camera;
class GameController;
class GameEvent;
class LevelBuilder;
class LevelInfo;
class UndoManager;
struct SharedInt;

}  // namespace pb

namespace pb::play {

struct PlayScreen {
    Camera* camera = nullptr;
    LevelBuilder* builder = nullptr;
    GameController* controller = nullptr;
    UndoManager* undo = nullptr;
    BlackBallDestroyer* destroyer = nullptr;
    SharedInt* movesCounter = nullptr;
    GameEvent* levelCleared = nullptr;
};

// Loads the play screen (under the given screen name) in the running engine and builds the
// level's board through the controller, as the game does. The board's first frames have not
// run yet: balls built on directional cells are carried on once the engine steps.
PlayScreen LoadPlayScreen(const LevelInfo& level, const std::string& screenName = "02 Gameplay");

// Input is taken again (or the level is won and takes none), no move routine is running, and
// every ball's picture rests on its cell.
bool BoardAtRest(const PlayScreen& screen);

}  // namespace pb::play
