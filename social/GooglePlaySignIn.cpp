/*
 * Runs the sign-in button: it asks for a name in the shared modal dialog, hands it to the front
 * and follows the front's events. Signing in moves the button out of sight, while signing out or
 * failing brings it back. The dialog's input field is shared too, so its character limit is
 * borrowed for the question and restored on either button.
 */
#include "social/GooglePlaySignIn.h"

#include "engine/UI.h"
#include "platform/GameServices.h"
#include "screens/InputField.h"
#include "screens/ModalPanel.h"
#include "social/GooglePlayGameServicesAndGameCenterStuff.h"
#include "social/OutOfSight.h"

namespace pb {

namespace {

using Front = GooglePlayGameServicesAndGameCenterStuff;

// Strips spaces and tabs at both ends. For "  Ann " first is 2 and the last kept index is 4, so 3
// characters remain; a blank text gives "".
std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void ClosePanel() {
    if (ModalPanel* panel = ModalPanel::Instance()) panel->ClosePanel();
}

// The dialog's input takes a name no longer than the server keeps, and gives other dialogs of
// the screen their own limit back when it closes.
void CloseNameQuestion(size_t previousLimit) {
    if (ModalPanel* panel = ModalPanel::Instance()) {
        if (panel->input) panel->input->characterLimit = previousLimit;
        panel->ClosePanel();
    }
}

}  // namespace

void GooglePlaySignIn::Start() {
    // Taken before Hide can move the object, since Show returns it to this place.
    originalPos = outofsight::RestingPlace(gameObject());
    Front* front = Front::Instance();
    // The front may have signed in before this button existed, and that event will not come again.
    if (front && front->signedIn) Hide();
    Ref<GooglePlaySignIn> self(this);
    Front::onSignIn.RegisterListener({this, "Hide", [self] { if (self) self->Hide(); }});
    Front::onSignOut.RegisterListener({this, "Show", [self] { if (self) self->Show(); }});
    Front::onSignInFailed.RegisterListener({this, "Failed", [self] { if (self) self->Failed(); }});
}

void GooglePlaySignIn::OnDestroy() {
    Front::onSignIn.UnregisterListener({this, "Hide", {}});
    Front::onSignOut.UnregisterListener({this, "Show", {}});
    Front::onSignInFailed.UnregisterListener({this, "Failed", {}});
}

void GooglePlaySignIn::SignIn() {
    ModalPanel* panel = ModalPanel::Instance();
    if (!panel) return;
    typed_.clear();
    // Remembered before it is changed below. The 40 only fills in when there is no input, and then
    // nothing is restored either.
    size_t limit = panel->input ? panel->input->characterLimit : 40;
    Ref<GooglePlaySignIn> self(this);
    ModalPanelDetails details;
    details.question = "Your name on the leaderboard";
    EventInputDetails input;
    input.placeholder = "Your name";
    input.onChange = [self](const std::string& text) {
        if (self) self->typed_ = text;
    };
    details.inputDetails = input;
    details.button1Details = EventButtonDetails{"Sign in", "", [self, limit] {
                                                    if (!self) return;
                                                    std::string name = Trimmed(self->typed_);
                                                    // A blank name leaves the dialog open for another
                                                    // try.
                                                    if (name.empty()) return;
                                                    // Closes before signing in: a failure can be
                                                    // reported inside SignIn, and closing afterwards
                                                    // would take away the message Failed has just
                                                    // opened.
                                                    CloseNameQuestion(limit);
                                                    self->SignIn(name);
                                                }};
    details.button2Details =
        EventButtonDetails{"Cancel", "", [limit] { CloseNameQuestion(limit); }, 1, false, SFX::Back};
    panel->NewChoice(details);
    if (panel->input) {
        panel->input->characterLimit = size_t(GameServices::NAME_LENGTH);
        // Clears what an earlier dialog may have left in the shared field.
        panel->input->SetText("");
    }
}

// A blank name leads back to the question instead of reaching the services.
void GooglePlaySignIn::SignIn(const std::string& displayName) {
    std::string name = Trimmed(displayName);
    if (name.empty()) {
        SignIn();
        return;
    }
    // Hidden before the call, because a failure with no services shows the button again before
    // SignIn returns; the other order would leave it hidden.
    Hide();
    Front::Instance()->SignIn(name);
}

void GooglePlaySignIn::Failed() {
    // Comes first, so the button returns even when there is no modal panel to explain the failure.
    Show();
    ModalPanel* panel = ModalPanel::Instance();
    if (!panel) return;
    ModalPanelDetails details;
    details.question = "Signing in did not work:\n" + Front::Instance()->lastError;
    details.button1Details = EventButtonDetails{"OK", "", [] { ClosePanel(); }};
    panel->NewChoice(details);
}

void GooglePlaySignIn::Hide() { outofsight::Hide(gameObject()); }

void GooglePlaySignIn::Show() {
    outofsight::Return(gameObject(), originalPos);
}

}  // namespace pb
