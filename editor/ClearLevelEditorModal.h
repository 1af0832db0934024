// The editor's completion dialog and the publish that follows it. A level can be published
// only once it has been cleared in a trial: the win opens this dialog with a cheer, the moves
// the player needed beside the fewest possible (searched meanwhile off the main thread), a
// field to name the level, "Publish" and "Retry". Publishing checks the connection without
// holding the screen up, then hands over to the editor's upload, and ends on a dialog that
// says what happened; each of its buttons returns to editing.
#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"

namespace pb {

class FewestMovesSearch;
class GameEvent;
class LevelEditor;
struct PublishOutcome;
namespace rules {
struct SolveResult;
}

class ClearLevelEditorModal : public Component<ClearLevelEditorModal> {
public:
    // Icon-font code points the button titles begin with.
    static constexpr const char* PUBLISH_TITLE = "\xef\x85\xa7 Publish";  // U+F167
    static constexpr const char* RETRY_TITLE = "\xef\xa6\x9a Retry";      // U+F99A
    static constexpr const char* RETURN_TITLE = "\xef\x85\x81 Return";    // U+F141
    static constexpr const char* OK_TITLE = "OK";
    static constexpr const char* const CHEERS[] = {
        "You've done it!", "Level cleared!", "Yes!!!",        "Awesome!",     "Great work!",
        "Well done.",      "Fantastic!",     "Spectacular!",  "Magnificent!", "Breathtaking!",
        "Astonishing!",    "Astounding!",    "Remarkable!",   "Sensational!", "Splendid!",
    };
    static constexpr const char* OFFLINE = "You need internet connection to publish level";
    static constexpr const char* PUBLISHED = "Level published!";
    static constexpr const char* EXISTS = "Whoops, someome created the same level before ;)";

    // --- set with the screen ---
    LevelEditor* levelEditor = nullptr;
    GameEvent* buildEvent = nullptr;

    std::string levelName;  // the name last typed
    bool popupShown = false;

    // The dialog's text: the cheer, the invitation, and the player's moves beside the fewest
    // possible (while the search runs, or when it found none, only the player's).
    static std::string Question(const std::string& cheer, int moves, const rules::SolveResult* fewest);
    // What the player is told when a publish ended without storing the level.
    static std::string FailureText(const PublishOutcome& outcome);

    void Clear();
    void onChange(const std::string& newString);
    void OnPublishingSuccess();
    void OnLevelExist();
    void OnPublishingFailed(const PublishOutcome& outcome);
    Routine Publish();

    void OnDestroy() override;

private:
    Routine ShowFewestMoves(std::string cheer, int moves);
    void ShowOutcome(const std::string& text, const char* button, bool backSound);
    void ShowBusy(const std::string& text);
    void BackToEditing();
    void StopSearch();

    std::shared_ptr<FewestMovesSearch> search_;  // a copy of the dialog shares it
    RoutineHandle searchShown_;  // waits for search_: stopped before the search goes
    std::string question_;     // the completion dialog's text while it is shown
    std::string titleBefore_;  // the level's title when the dialog opened
};

}  // namespace pb
