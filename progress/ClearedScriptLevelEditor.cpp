/*
 * Handles a won trial in the editor: ClassicLevelComplete opens the popup, records the result and
 * starts Reveal, which settles the content and then pops it in. The answers either hide the popup
 * and invoke the restart event, or load another screen through the screen manager, doing nothing
 * if there is none.
 */
#include "progress/ClearedScriptLevelEditor.h"

#include "engine/AudioSource.h"
#include "layout/GameEvent.h"
#include "layout/ScreenNames.h"
#include "level/RunTimeValues.h"
#include "level/World.h"
#include "progress/CompletionPopup.h"
#include "progress/GameDataManagement.h"
#include "screens/PopupPresentation.h"
#include "screens/ScreenManager.h"

namespace pb {

ClearedScriptLevelEditor* ClearedScriptLevelEditor::Instance = nullptr;

void ClearedScriptLevelEditor::Awake() { Instance = this; }

void ClearedScriptLevelEditor::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ClearedScriptLevelEditor::ClassicLevelComplete(int score) {
    completion::Open(gameObject(), others);
    popup::MoveTo(gameObject(), 0, 0);
    // One number serves as both the moves and the result, since callers pass the moves used as the
    // score.
    completion::Record(playedLevel ? playedLevel() : nullptr, score, score);
    StartRoutine(Reveal());
}

Routine ClearedScriptLevelEditor::Reveal() {
    ScreenManager::PopUp(gameObject());
    co_await WaitForSeconds(completion::OPEN_WAIT);
    // The final score is read after the opening wait, not at the win, and counts as 0 when no
    // source is bound.
    completion::Settle(others, finalScore ? finalScore() : 0);
    co_await WaitForSeconds(completion::SETTLE_TIME);
    auto* sound = GetComponent<AudioSource>();
    completion::Pop(others, sound ? sound : gameObject()->AddComponent<AudioSource>(), shimmer);
}

void ClearedScriptLevelEditor::Restart() {
    // The popup is hidden first, so the restart listeners run with it already out of the way.
    popup::Hide(gameObject());
    if (restartEvent) restartEvent->Invoke();
}

void ClearedScriptLevelEditor::Close() {
    if (ScreenManager* manager = ScreenManager::Instance()) manager->LoadScene(ScreenNames::START_SCREEN);
}

void ClearedScriptLevelEditor::NextLevel() {
    ScreenManager* manager = ScreenManager::Instance();
    if (!manager) return;
    int next = RunTimeValues::currentLevel + 1;
    // Past the last catalogue level there is no board to build: the map instead.
    if (next >= int(World::Levels().size()) || GameDataManagement::IsLevelLocked(next)) {
        manager->LoadScene(ScreenNames::LEVEL_MAP);
        return;
    }
    // Stored before the load and just for a level that can be opened; on the way to the map the
    // current level stays unchanged.
    RunTimeValues::currentLevel = next;
    manager->LoadScene(ScreenNames::SEMI_GAMEPLAY);
}

const MessageTable* ClearedScriptLevelEditor::Messages() const {
    // Built on the first call and kept, so the returned pointer stays valid.
    static const MessageTable table{{
        {"Close", [](Behaviour& b, const MessageArg&) { static_cast<ClearedScriptLevelEditor&>(b).Close(); }},
    }};
    return &table;
}

}  // namespace pb
