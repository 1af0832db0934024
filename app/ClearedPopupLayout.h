// The completion popups of the map's flow, laid out on a play screen and wired to its win:
// ClearedScript for "Semi Gameplay", and ClearedScriptLevelEditor for the older editor screen
// ("07 Level Editor"), whose layout adds it the same way.
#pragma once

namespace pb {

class ClearedScript;
class ClearedScriptLevelEditor;
class GameController;
class GameEvent;
struct GameplayPieces;

namespace layout {

// The gold balls, the counting score and the answers; opened by the screen's level-cleared
// event with the controller's final score.
ClearedScript* AddClearedPopup(const GameplayPieces& pieces);
// A cheer and three answers; opened by `levelCleared` with the moves the trial took, so the
// level's result stays a move count. Its restart raises `restart`, which the screen binds to
// the controller.
ClearedScriptLevelEditor* AddEditorClearedPopup(GameController* controller, GameEvent* levelCleared, GameEvent* restart);

}  // namespace layout
}  // namespace pb
