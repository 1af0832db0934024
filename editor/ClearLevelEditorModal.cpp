/*
 * Runs the dialogs from a won trial to the end of a publish. Clear opens the completion dialog and
 * starts a search, and ShowFewestMoves waits for its result and rewrites the text in place.
 * Publish stops the search, shows busy dialogs during the connection check and the upload, and
 * reports a failure; OnPublishingSuccess and OnLevelExist show the other endings. The search, its
 * waiting routine and the dialog text belong to one win, and StopSearch drops them together.
 */
#include "editor/ClearLevelEditorModal.h"

#include <iterator>

#include "community/CloudInitializer.h"
#include "community/CommunityLevels.h"
#include "editor/FewestMovesSearch.h"
#include "editor/LevelEditor.h"
#include "engine/Graphics.h"
#include "layout/GameEvent.h"
#include "level/LevelInfo.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "play/GameController.h"
#include "screens/InputField.h"
#include "screens/ModalPanel.h"

namespace pb {

namespace {

std::string Moves(int n) { return std::to_string(n) + (n == 1 ? " move" : " moves"); }

}  // namespace

// A null `fewest` means the search is still running and shows an ellipsis; a search that ended
// unsolved adds nothing. With 7 moves and a solution of 5, the last line reads "You: 7 moves, best
// possible: 5".
std::string ClearLevelEditorModal::Question(const std::string& cheer, int moves, const rules::SolveResult* fewest) {
    // The invitation is smaller than the cheer: 60 per cent of the dialog's text.
    std::string text = cheer + "\n\n<size=60%>You can now publish your level!\nYou: " + Moves(moves);
    if (!fewest)
        text += ", best possible: \xe2\x80\xa6";
    else if (fewest->verdict == rules::SolveResult::Verdict::Solved)
        text += ", best possible: " + std::to_string(fewest->moves);
    return text;
}

// The order of the tests matters. An unchecked level with status 500 gets the first text, while an
// unchecked one with status 0 falls through to "did not answer", unless the player is signed out,
// which is tested before the status.
std::string ClearLevelEditorModal::FailureText(const PublishOutcome& outcome) {
    // An empty reason adds nothing at all, so the dialog does not end in blank lines.
    std::string why = outcome.reason.empty() ? "" : "\n\n<size=60%>" + outcome.reason;
    if (!outcome.checked && outcome.status != 0)
        return "The community server could not say whether this level is published already, so it was not sent." + why;
    if (outcome.signedOut)
        return "You are not signed in to the community yet, so the level was not published. Try again in a moment.";
    if (outcome.status == 0)
        return "The community server did not answer, so the level was not published. Try again later." + why;
    if (outcome.status == 413) return "This level is too large to publish." + why;
    if (outcome.status == 422) return "The community server checked this level and refused it." + why;
    return "The community server refused this level." + why;
}

void ClearLevelEditorModal::OnDestroy() { StopSearch(); }

void ClearLevelEditorModal::StopSearch() {
    StopRoutine(searchShown_);
    searchShown_.reset();
    search_.reset();
    question_.clear();
}

void ClearLevelEditorModal::Clear() {
    ModalPanel* panel = ModalPanel::Instance();
    LevelInfo* level = levelEditor ? levelEditor->Level() : nullptr;
    // Without a panel, a level or a game controller nothing happens, and a search already under
    // way is left alone.
    if (!panel || !level || !levelEditor->gameController) return;
    int moves = levelEditor->gameController->numberOfMoves;
    Log::Info("Level cleared in the editor in " + Moves(moves));
    Random* random = Platform().random;
    std::string cheer = CHEERS[random ? random->Range(0, int(std::size(CHEERS))) : 0];
    // Ends the search of an earlier win. It also empties question_, so it has to come before the
    // new text is stored.
    StopSearch();
    // The stored text also identifies the dialog: ShowFewestMoves compares it with the one on
    // screen before changing anything.
    question_ = Question(cheer, moves, nullptr);
    // Saved before any typing, because onChange writes straight into the level's title.
    titleBefore_ = level->title;
    search_ = std::make_shared<FewestMovesSearch>(level->data);

    ModalPanelDetails details;
    details.question = question_;
    // The callbacks below hold this reference and test it, so a press after the component has gone
    // does nothing.
    Ref<ClearLevelEditorModal> self(this);
    EventInputDetails name;
    // The hint is the name the level has now: typing replaces it.
    name.placeholder = level->title;
    name.onChange = [self](const std::string& typed) {
        if (self) self->onChange(typed);
    };
    details.inputDetails = name;
    EventButtonDetails publish;
    publish.buttonTitle = PUBLISH_TITLE;
    publish.action = [self] {
        if (self) self->StartRoutine(self->Publish());
    };
    details.button1Details = publish;
    EventButtonDetails retry;
    retry.buttonTitle = RETRY_TITLE;
    retry.action = [self] {
        if (self) self->BackToEditing();
    };
    details.button2Details = retry;
    // The field starts empty for every win, so what it shows is always what the level is called.
    if (panel->input) {
        // The handlers go before the text is emptied, so that emptying it cannot reach an earlier
        // win's onChange and alter the title.
        panel->input->onValueChanged.clear();
        panel->input->SetText("");
    }
    panel->NewChoice(details);
    popupShown = true;
    // Started after the dialog is up: with a search that is already done, the routine would
    // otherwise find no matching dialog and give up.
    searchShown_ = StartRoutine(ShowFewestMoves(cheer, moves));
}

Routine ClearLevelEditorModal::ShowFewestMoves(std::string cheer, int moves) {
    // The routine does not own the search. It relies on StopSearch ending it before search_ is
    // released.
    FewestMovesSearch* search = search_.get();
    auto found = [search] { return search->Done(); };
    co_await WaitUntil(found);
    const rules::SolveResult& fewest = search->Result();
    Log::Info(fewest.verdict == rules::SolveResult::Verdict::Solved ? "Fewest moves of the level: " + std::to_string(fewest.moves)
                                                                    : std::string("Fewest moves of the level: not found"));
    ModalPanel* panel = ModalPanel::Instance();
    // Only while the completion dialog is still the one shown.
    if (!panel || !panel->shown() || panel->shown()->question != question_ || !panel->question) co_return;
    question_ = Question(cheer, moves, &search->Result());
    // Only the text is replaced, not the dialog, so a name being typed and the buttons stay as
    // they are.
    panel->question->text = question_;
}

void ClearLevelEditorModal::onChange(const std::string& newString) {
    // Holds exactly what was typed, even nothing, while the title falls back: with "Maze" as the
    // old title, typing "Fun" and erasing it leaves this empty and the title "Maze".
    levelName = newString;
    LevelInfo* level = levelEditor ? levelEditor->Level() : nullptr;
    if (!level) return;
    // A field emptied again gives the level back its name rather than none at all.
    level->title = newString.empty() ? titleBefore_ : newString;
}

void ClearLevelEditorModal::BackToEditing() {
    // The search and the dialog are ended before the event fires, so its listeners run with the
    // completion dialog already closed.
    StopSearch();
    if (auto* panel = ModalPanel::Instance()) panel->ClosePanel();
    if (buildEvent) buildEvent->Invoke();
}

void ClearLevelEditorModal::ShowOutcome(const std::string& text, const char* button, bool backSound) {
    // Logs the first line only; when the text has no line break, find returns npos and substr
    // takes all of it.
    Log::Info("Publish ended: " + text.substr(0, text.find('\n')));
    ModalPanel* panel = ModalPanel::Instance();
    if (!panel) return;
    ModalPanelDetails details;
    details.question = text;
    EventButtonDetails done;
    done.buttonTitle = button;
    if (backSound) done.sound = SFX::Back;
    Ref<ClearLevelEditorModal> self(this);
    done.action = [self] {
        if (self) self->BackToEditing();
    };
    details.button1Details = done;
    panel->ReplaceWith(details);
}

void ClearLevelEditorModal::ShowBusy(const std::string& text) {
    ModalPanel* panel = ModalPanel::Instance();
    if (!panel) return;
    ModalPanelDetails details;
    details.question = text;
    // The first button's place shows the spinner while the game waits; it takes no taps.
    details.button1Details = EventButtonDetails{};
    panel->ReplaceWith(details);
    panel->ToggleLoadingIndicator(panel->button1, true);
}

Routine ClearLevelEditorModal::Publish() {
    // The fewest moves no longer matter here, and the waiting routine must not go on to the
    // dialogs that follow.
    StopSearch();
    if (auto* panel = ModalPanel::Instance()) panel->ClosePanel();
    ShowBusy("Checking the connection...");

    // Begins as None, so a probe that leaves it unchanged counts as offline. It lives in this
    // routine's frame and stays valid for the probe across the wait.
    auto connection = CommunityLevels::Connection::None;
    co_await CommunityLevels::ProbeConnection(connection);
    if (connection != CommunityLevels::Connection::Usable) {
        // A page without the marker (a public network's sign-in page) is no way to the
        // community server either: the player hears so instead of nothing.
        if (connection == CommunityLevels::Connection::WrongPage) Log::Info("The connection check answered without its marker");
        ShowOutcome(OFFLINE, RETURN_TITLE, true);
        co_return;
    }

    ShowBusy("Uploading...");
    // Also kept in the routine's frame, so the pointer handed to the upload holds until the wait
    // ends.
    PublishOutcome outcome;
    if (levelEditor) co_await levelEditor->SendLevelAsync(&outcome);
    // Only a failure is turned into a dialog here; the other endings have their own methods,
    // OnPublishingSuccess and OnLevelExist.
    if (outcome.result == PublishOutcome::Result::Failed) OnPublishingFailed(outcome);
}

void ClearLevelEditorModal::OnPublishingSuccess() {
    ShowOutcome(PUBLISHED, OK_TITLE, false);
    // The new level is listed the next time the community lists are looked at.
    if (CloudInitializer::Instance) CloudInitializer::Instance->GetCommunityLevels();
}

void ClearLevelEditorModal::OnLevelExist() { ShowOutcome(EXISTS, OK_TITLE, false); }

void ClearLevelEditorModal::OnPublishingFailed(const PublishOutcome& outcome) {
    // The log names a missing reason explicitly, whereas FailureText simply leaves it out of the
    // dialog.
    Log::Error("The level was not published: " + (outcome.reason.empty() ? std::string("no reason given") : outcome.reason));
    ShowOutcome(FailureText(outcome), RETURN_TITLE, true);
}

}  // namespace pb
