// The pieces of the play screen the game and the headless player share: the "Gameplay" canvas,
// the game controller with its effects and sounds, the level builder with the board templates,
// the moves counter and the level-cleared event wired between them, the keyboard's cursor on
// the board, and along the bottom the undo control (also on Z and Backspace) and the black-ball
// destroyer. The real screen adds its top bar, dialogs and
// adverts around them; the headless player adds its camera and hands the level over itself.
#pragma once

namespace pb {

class BlackBallDestroyer;
class BoardCursor;
class GameController;
class GameEvent;
class GameObject;
class LevelBuilder;
class UndoManager;
struct SharedInt;

struct GameplayPieces {
    GameObject* canvas = nullptr;
    GameObject* bottomBar = nullptr;
    GameController* controller = nullptr;
    LevelBuilder* builder = nullptr;
    BoardCursor* cursor = nullptr;
    UndoManager* undo = nullptr;
    BlackBallDestroyer* destroyer = nullptr;
    SharedInt* movesCounter = nullptr;
    GameEvent* levelCleared = nullptr;
};

// Creates the pieces in the screen being laid out, with the moves counter at zero and the
// level-cleared event without listeners. Which level the builder builds is the caller's choice.
GameplayPieces CreateGameplayPieces();
// Only the controller and the board it plays on, with the counter and the event: the editor's
// trial board, which has its own controls and no boosters.
GameplayPieces CreateBoardPieces();

}  // namespace pb
