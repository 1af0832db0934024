// The play screen as the headless player, the tests and the benchmarks build it: a camera and
// the game's own play pieces (play/GameplayPieces.h: the controller with its sounds and effects,
// the board builder with the board templates, the undo control and the black-ball destroyer).
// Nothing is drawn headless.
#pragma once

#include <string>

#include "layout/ScreenNames.h"
#include "play/GameplayPieces.h"

namespace pb {

class Camera;
class LevelInfo;

}  // namespace pb

namespace pb::play {

struct PlayScreen : GameplayPieces {
    Camera* camera = nullptr;
};

// Loads the play screen (under the given screen name) in the running engine and builds the
// level's board through the controller, as the game does. The board's first frames have not
// run yet: balls built on directional cells are carried on once the engine steps.
PlayScreen LoadPlayScreen(const LevelInfo& level, const std::string& screenName = ScreenNames::GAMEPLAY);

// Input is taken again (or the level is won and takes none), no move routine is running, the
// board has shown all of the last move, every ball's picture rests on its cell and every
// directional cell's arrow has finished turning.
bool BoardAtRest(const PlayScreen& screen);

}  // namespace pb::play
