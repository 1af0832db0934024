// The editor screen's controller. The level being edited is the game controller's current
// record: painting writes into its grid, and a trial hands the same record to the controller,
// which builds and plays it on the ordinary board. The editor alternates between editing
// (the painted cells and the palette, the controller paused) and trying (the blocker over the
// painted cells, the board built and played); the shared build event brings it back to
// editing from every dialog.
//
// Painting: while the pointer is held (and not over an interface control) the cell under it
// is painted with the selected tool, so a drag paints every cell it crosses; a tap on a tool
// selects it. Any stroke forgets the move count of an earlier trial.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "level/SpotType.h"

namespace pb {

class GameController;
class GameEvent;
class Label;
class LevelInfo;
class LevelTool;
class SpriteRenderer;

// How a publish ended, for the dialog that tells the player.
struct PublishOutcome {
    enum class Result { Published, Exists, Failed } result = Result::Failed;
    bool checked = false;     // the duplicate check answered
    long status = 0;          // Failed: the server's status, 0 when none answered
    bool signedOut = false;   // Failed: no player was signed in, so nothing was sent
    std::string reason;       // Failed: what went wrong, in the server's or the client's words
};

class LevelEditor : public Component<LevelEditor> {
public:
    static LevelEditor* instance;
    // The identifier painted with while no tool object is selected, 0 to 3.
    static int id;
    // How far into the scene a paint stroke reaches.
    static constexpr float PAINT_DISTANCE = 300;

    SpotType paint = SpotType::Hole;
    Ref<LevelTool> levelTool;  // empty until a tool is tapped
    // --- set with the screen ---
    GameController* gameController = nullptr;
    GameObject* blocker = nullptr;  // over the painted cells while a level is tried
    Label* idTextMesh = nullptr;
    GameObject* directionalHoleArrow = nullptr;
    GameObject* rotateableDashHoleArrow = nullptr;
    GameEvent* buildEvent = nullptr;      // raised to return to editing
    GameEvent* levelPublished = nullptr;  // raised by a publish that stored the level
    GameEvent* levelExists = nullptr;     // raised by a publish that found the grid published
    // The screen's pieces for each state, shown and hidden with the blocker; below the board,
    // editing shows either the palette's pieces or the library's.
    std::vector<GameObject*> editingPieces, tryingPieces, toolPieces, libraryPieces;
    Label* notice = nullptr;  // a short line that says what Share, Paste and Save did
    SpriteRenderer* noticeBackground = nullptr;
    Label* currentLevelLabel = nullptr;    // names the level on the board
    Label* trialHint = nullptr;            // what a trial is for, or why it cannot be won

    // The level being edited: the controller's current record.
    LevelInfo* Level() const;
    bool IsTrying() const;

    void TryLevel();
    void BuildLevel();
    void IncrementIdentifier();
    // Publishes the edited level: looks its grid up in the community store, then uploads it
    // unless it is there; raises levelExists or levelPublished, and says how it ended.
    Routine SendLevelAsync(PublishOutcome* outcome = nullptr);

    // Puts a level on the board for editing (a loaded, pasted or browsed one): the controller
    // takes it, and the editor stays in (or returns to) editing.
    void EditLevel(std::shared_ptr<LevelInfo> level);
    // Copies the level's text form to the clipboard; Paste loads one from it. A text that is
    // not a level changes nothing and says so.
    void Share();
    void Paste();
    void ShowNotice(const std::string& text);
    // The library in place of the palette, or the palette again.
    void ShowLibrary(bool library);
    bool ShowingLibrary() const { return showingLibrary_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowPairsDialog(const std::string& text);
    void ShowState(bool trying);
    void Paint();
    bool showingLibrary_ = false;
};

}  // namespace pb
