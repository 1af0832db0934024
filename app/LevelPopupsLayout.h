// The popups of the play screen beyond the exit popup: the restart question, the out-of-moves
// and time's-up offers, the failed popup, the booster shop and the star popup, laid out on one
// popup canvas and bound to the controller, the undo control and the destroyer.
#pragma once

namespace pb {

class ConfirmRestartPopup;
class GameEvent;
struct GameplayPieces;

namespace layout {

struct LevelEvents {
    GameEvent* pause = nullptr;
    GameEvent* resume = nullptr;
    GameEvent* restart = nullptr;         // the level again, as after a win (a lost level)
    GameEvent* restartTopBar = nullptr;   // the level again, from the restart question
    GameEvent* leave = nullptr;
};

// Returns the restart question, which the top bar's retry button opens.
ConfirmRestartPopup* AddLevelPopups(const GameplayPieces& pieces, const LevelEvents& events);

}  // namespace layout
}  // namespace pb
