// The older editor's completion popup, for the editor screen of the map's flow ("07 Level
// Editor"): it records the trial's result, reveals its content with a shimmer, and answers with
// a restart of the trial, the next catalogue level on "Semi Gameplay", or "01 Start Screen".
// Restarting is the restart event, which the screen's layout binds to whoever plays the level.
#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"

namespace pb {

class AudioSource;
class GameEvent;
class LevelInfo;

class ClearedScriptLevelEditor : public Component<ClearedScriptLevelEditor> {
public:
    static ClearedScriptLevelEditor* Instance;

    // --- set with the screen ---
    GameObject* others = nullptr;  // the popup's content
    std::string shimmer;
    GameEvent* restartEvent = nullptr;
    // The level just won and its final score (read at every step of the reveal).
    std::function<const LevelInfo*()> playedLevel;
    std::function<int()> finalScore;

    // Opens the popup and keeps `score` as the level's result if it is better (pass the moves
    // used, so the result stays a move count like every other).
    void ClassicLevelComplete(int score);
    void Restart();
    void Close();
    void NextLevel();

    void Awake() override;
    void OnDestroy() override;
    const MessageTable* Messages() const override;  // "Close", reached by the back key

private:
    Routine Reveal();
};

}  // namespace pb
