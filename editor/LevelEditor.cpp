/*
 * Takes one level record through painting, trial and publishing. The record belongs to the game
 * controller, so Level() is null whenever the controller or its record is missing. ShowState
 * switches the screen's pieces and the blocker, and IsTrying reads the blocker back instead of
 * keeping a flag. TryLevel refreshes the text form and checksum before play starts; BuildLevel
 * clears the trial's board and pauses; EditLevel swaps the record and then goes through
 * BuildLevel. SendLevelAsync takes its move count from the controller, so it belongs after a trial
 * that was won.
 */
#include "editor/LevelEditor.h"

#include "board/DirectionalGrid.h"
#include "board/LevelBuilder.h"
#include "community/CloudInitializer.h"
#include "editor/LevelSpot.h"
#include "editor/LevelTool.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Tween.h"
#include "layout/GameEvent.h"
#include "level/LevelInfo.h"
#include "level/LevelParseError.h"
#include "level/Md5.h"
#include "level/RunTimeValues.h"
#include "platform/Clipboard.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/UsageStatistics.h"
#include "play/GameController.h"
#include "screens/ModalPanel.h"

namespace pb {

LevelEditor* LevelEditor::instance = nullptr;
int LevelEditor::id = 0;

namespace {

constexpr const char* RED_PAIRS = "Red balls can only be in pairs. Check the symbols on the red balls.";
constexpr const char* BLUE_PAIRS = "Blue balls can only be in pairs. Check the symbols on the blue balls.";
constexpr const char* RETURN_TITLE = "Return";
// A level's text form is a few hundred characters; a clipboard holding far more is not one,
// and is not split into pieces to find out.
constexpr size_t MAXIMUM_PASTE_BYTES = 64 * 1024;
// In seconds, a notice takes 0.2 to appear, holds for 1.6 and takes 0.2 to fade: 2.0 in all.
constexpr float NOTICE_FADE = 0.2f;
constexpr float NOTICE_HOLD = 1.6f;

// A dialog of one "Return" button: closes whatever dialog is open and shows this one at once.
void ShowReturnDialog(const std::string& text, std::function<void()> then) {
    ModalPanel* panel = ModalPanel::Instance();
    if (!panel) return;
    ModalPanelDetails details;
    details.question = text;
    EventButtonDetails back;
    back.buttonTitle = RETURN_TITLE;
    back.sound = SFX::Back;
    back.action = [then = std::move(then)] {
        // Runs before the panel closes, so the screen behind is already back in its new state when
        // the dialog goes. The panel is looked up again because this runs at the tap, long after
        // the dialog was built.
        if (then) then();
        if (auto* open = ModalPanel::Instance()) open->ClosePanel();
    };
    details.button1Details = back;
    panel->ReplaceWith(details);
}

}  // namespace

void LevelEditor::Awake() {
    instance = this;
    // Static state can outlast a screen, so each editor starts by resetting it.
    LevelSpot::list.clear();
    RunTimeValues::tryChallengeMode = false;
    // A trial is no community play: a win here is not a community result, whichever screen
    // the player came from.
    RunTimeValues::isCommunityLevels = false;
    if (auto* usage = Platform().usage) usage->CustomEvent("level_editor");
}

void LevelEditor::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LevelEditor::Start() {
    if (!gameController) return;
    if (auto& played = RunTimeValues::levelToEditFromGameplay) {
        try {
            // A copy is edited, so strokes leave the level that was played as it was.
            gameController->levelInfo = std::make_shared<LevelInfo>(CopyLevel{}, *played);
        } catch (const LevelParseError& e) {
            // The copy reads the grid from the level's text; a level whose text does not parse
            // is copied from its grid instead.
            Log::Error(std::string("The level to edit has a bad text form: ") + e.what());
            gameController->levelInfo = std::make_shared<LevelInfo>("Copied level.", played->data);
        }
        // Emptied once taken; otherwise the next visit to the editor would load this level again.
        played.reset();
    } else if (!gameController->levelInfo) {
        gameController->levelInfo = std::make_shared<LevelInfo>();
    }
    Log::Info("Level editor: editing \"" + gameController->levelInfo->title + "\"");
    if (currentLevelLabel) currentLevelLabel->text = "CURRENT\nLEVEL: " + gameController->levelInfo->title;
    ShowState(false);
    // The cells are redrawn last, once the record they show is in place.
    LevelSpot::UpdateAllLooks();
}

LevelInfo* LevelEditor::Level() const { return gameController ? gameController->levelInfo.get() : nullptr; }

bool LevelEditor::IsTrying() const { return blocker && blocker->ActiveSelf(); }

// Outside a trial, exactly one of the tool and library groups is shown; during a trial both are
// hidden, whatever showingLibrary_ says. The choice is kept, so the same group returns after the
// trial.
void LevelEditor::ShowState(bool trying) {
    if (blocker) blocker->SetActive(trying);
    for (GameObject* piece : editingPieces)
        if (piece) piece->SetActive(!trying);
    for (GameObject* piece : tryingPieces)
        if (piece) piece->SetActive(trying);
    for (GameObject* piece : toolPieces)
        if (piece) piece->SetActive(!trying && !showingLibrary_);
    for (GameObject* piece : libraryPieces)
        if (piece) piece->SetActive(!trying && showingLibrary_);
    LevelInfo* level = Level();
    if (trialHint && level)
        trialHint->text = level->LevelHasGoal() ? "Clear your level to publish it"
                                                : "This level has no goal yet, so it cannot be won";
}

void LevelEditor::ShowLibrary(bool library) {
    showingLibrary_ = library;
    // Passes the present state back in, so switching to the library neither starts nor ends a
    // trial.
    ShowState(IsTrying());
}

void LevelEditor::Update() { Paint(); }

void LevelEditor::Paint() {
    if (!Input::GetMouseButton(0) || Input::IsPointerOverUI()) return;
    auto hit = Physics::Raycast(Input::mousePosition(), PAINT_DISTANCE);
    if (!hit) return;
    if (hit->tag == LevelSpot::TAG) {
        auto* spot = hit->object->GetComponent<LevelSpot>();
        LevelInfo* level = Level();
        // A level here also proves that gameController is set, as Level() is null without it; the
        // calls below rely on that.
        if (!spot || !level) return;
        spot->ChangeLook();
        // The level has changed: a move count from an earlier trial says nothing about it now.
        level->timeCreated = "0";
        level->moves = 0;
        gameController->SetupNumberOfMoves(0);
        gameController->SetupTimeCount(0);
    } else if (hit->tag == LevelTool::TAG && Input::GetMouseButtonDown(0)) {
        // Tools answer only on the frame the press begins. With the held test alone, ChangeTool
        // would run on every frame of a long press.
        if (auto* tool = hit->object->GetComponent<LevelTool>()) tool->ChangeTool();
    }
}

void LevelEditor::IncrementIdentifier() {
    // Steps 0, 1, 2, 3 and back to 0, so the value can serve as a Direction for both arrows.
    id = (id + 1) % 4;
    if (idTextMesh) idTextMesh->text = std::to_string(id);
    DirectionalGrid::SetDirection(directionalHoleArrow, Direction(id));
    DirectionalGrid::SetDirection(rotateableDashHoleArrow, Direction(id));
}

void LevelEditor::ShowPairsDialog(const std::string& text) {
    // Copied to a local so that the dialog's action holds the event and not this editor.
    GameEvent* back = buildEvent;
    ShowReturnDialog(text, [back] {
        if (back) back->Invoke();
    });
}

void LevelEditor::TryLevel() {
    LevelInfo* level = Level();
    if (!level || !gameController) return;
    // The trial's result is kept under the level as it is now.
    level->dataAsString = LevelInfo::LevelToString(level->data);
    level->GenerateLevelChecksum();
    if (!level->LevelHasGoal()) Log::Info("Level does not have a goal.");
    // Both colours are checked without an early return. Each dialog replaces the one before, so a
    // level that fails both checks shows the blue message.
    if (!level->PairsValidation(4)) {
        Log::Info("Invalid red pairs.");
        ShowPairsDialog(RED_PAIRS);
    }
    if (!level->PairsValidation(5)) {
        Log::Info("Invalid blue pairs.");
        ShowPairsDialog(BLUE_PAIRS);
    }
    // An invalid level is laid out too, behind its dialog, whose only way out is editing.
    ShowState(true);
    gameController->Restart();
}

// Also the way back from a dialog through the build event. It leaves the record alone: only the
// built board goes, and the controller is paused so that play does not run on under the painted
// cells.
void LevelEditor::BuildLevel() {
    if (gameController) {
        if (LevelBuilder* board = gameController->Board()) board->DestoryLevelAssets();
    }
    ShowState(false);
    if (gameController) gameController->PauseGame();
}

void LevelEditor::EditLevel(std::shared_ptr<LevelInfo> level) {
    if (!gameController || !level) return;
    // The new record goes in before BuildLevel, and the looks are refreshed after it, so the cells
    // show the new grid.
    gameController->SetLevelInfo(std::move(level));
    BuildLevel();
    LevelSpot::UpdateAllLooks();
}

void LevelEditor::ShowNotice(const std::string& text) {
    if (!notice) return;
    notice->text = text;
    for (Graphic* shown : {static_cast<Graphic*>(notice), static_cast<Graphic*>(noticeBackground)}) {
        if (!shown) continue;
        // A fade left from an earlier notice would go on pulling the new one's alpha, so it is
        // stopped before the alpha restarts at 0.
        Tweens::Kill(shown);
        shown->color.a = 0;
        // The label may be gone by the time the first fade ends, so the second is started through
        // a Ref.
        Ref<Graphic> graphic(shown);
        Tweens::Fade(shown, 1, NOTICE_FADE).SetUnscaled().OnComplete([graphic] {
            if (graphic) Tweens::Fade(graphic.get(), 0, NOTICE_FADE).SetDelay(NOTICE_HOLD).SetUnscaled();
        });
    }
}

void LevelEditor::Share() {
    LevelInfo* level = Level();
    if (!level) return;
    Clipboard* clipboard = Platform().clipboard;
    // The text is made from the grid at this moment, not taken from dataAsString, which the
    // strokes since the last trial may have left behind.
    if (clipboard && clipboard->SetText(LevelInfo::LevelToString(level->data)))
        ShowNotice("Level copied: paste it anywhere to share it");
    else
        ShowNotice("This device would not take the level on its clipboard");
}

void LevelEditor::Paste() {
    Clipboard* clipboard = Platform().clipboard;
    std::optional<std::string> text = clipboard ? clipboard->GetText() : std::nullopt;
    if (!text || text->empty()) {
        ShowReturnDialog("The clipboard holds no text. Copy a level's text there first, then paste it.", nullptr);
        return;
    }
    // Parsed into a local grid, so a text that fails leaves the edited level untouched.
    LevelGrid grid;
    try {
        // Thrown inside the try so that an oversized text gets the same dialog as a malformed one.
        // Exactly 65,536 bytes still goes to the parser.
        if (text->size() > MAXIMUM_PASTE_BYTES) throw LevelParseError("far too much text for a level");
        grid = LevelInfo::StringToLevel(*text);
    } catch (const LevelParseError& e) {
        Log::Info(std::string("Pasted text is not a level: ") + e.what());
        ShowReturnDialog("The clipboard does not hold a level. A level is 64 whole numbers, as Share copies them.",
                         nullptr);
        return;
    }
    EditLevel(std::make_shared<LevelInfo>("Pasted level", grid));
    ShowNotice("Level pasted");
}

Routine LevelEditor::SendLevelAsync(PublishOutcome* outcome) {
    // Starts as Failed with nothing checked, so the early exits fill in only the reason and
    // status. `outcome`, when given, has to stay valid until the routine ends.
    PublishOutcome ended;
    auto finish = [&] {
        if (outcome) *outcome = ended;
    };
    // Holding the record here keeps it alive across both waits, even if the controller takes
    // another level meanwhile.
    std::shared_ptr<LevelInfo> level = gameController ? gameController->levelInfo : nullptr;
    CloudInitializer* cloud = CloudInitializer::Instance;
    if (!level || !cloud) {
        ended.reason = "there is no community server to publish to";
        finish();
        co_return;
    }
    // The order matters: the checksum is taken from the fresh text, and the lookup below uses that
    // checksum as its key.
    level->dataAsString = LevelInfo::LevelToString(level->data);
    level->checksum = Md5::Md5Sum(level->dataAsString);
    // The level's target is the trial that cleared it.
    level->moves = gameController->numberOfMoves;
    level->numberOfPlays = 1;

    CloudOutcome lookup;
    co_await cloud->FetchSingleLevel(level->checksum, &lookup);
    // A lookup that failed says nothing about whether the level is there: nothing is sent.
    if (!lookup.done) {
        ended.status = lookup.status;
        ended.reason = lookup.error;
        finish();
        co_return;
    }
    // Set as soon as the lookup has answered, so a failed upload can be told from a failed lookup:
    // both end as Failed, but only the upload has `checked` true.
    ended.checked = true;
    if (cloud->levelExists) {
        ended.result = PublishOutcome::Result::Exists;
        // The outcome is written before the event is raised, so a handler that reads it finds the
        // final result. The publish path below keeps the same order.
        finish();
        if (levelExists) levelExists->Invoke();
        co_return;
    }
    CloudOutcome upload;
    co_await cloud->SaveLevelInCloudAsync(level, &upload);
    if (!upload.done) {
        ended.status = upload.status;
        ended.signedOut = upload.signedOut;
        ended.reason = upload.error;
        finish();
        co_return;
    }
    ended.result = PublishOutcome::Result::Published;
    finish();
    if (levelPublished) levelPublished->Invoke();
}

}  // namespace pb
