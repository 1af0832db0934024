// The game's one question dialog: a dimmed full-screen panel with a question, an optional icon,
// up to three buttons and an optional text input, showing exactly what a ModalPanelDetails
// describes. It never closes itself: the caller's actions call ClosePanel.
#pragma once

#include <optional>

#include "engine/Behaviour.h"
#include "screens/ModalPanelDetails.h"

namespace pb {

class Button;
class InputField;
class Label;
class SpriteRenderer;

class ModalPanel : public Component<ModalPanel> {
public:
    // --- set with the screen ---
    Label* question = nullptr;
    SpriteRenderer* iconImage = nullptr;
    Button* button1 = nullptr;
    Button* button2 = nullptr;
    Button* button3 = nullptr;
    Label* button1Text = nullptr;
    Label* button2Text = nullptr;
    Label* button3Text = nullptr;
    InputField* input = nullptr;
    Label* inputPlaceholder = nullptr;
    GameObject* tryLevelEditorButton = nullptr;
    GameObject* modalPanelObject = nullptr;  // its picture is the dimming background

    static Ref<ModalPanel> modalPanel;
    // The live panel of the loaded screen, or null (logged) when the screen has none.
    static ModalPanel* Instance();

    void NewChoice(const ModalPanelDetails& details);
    // Closes whatever dialog is open and shows `details` in its place at once, without the
    // opening animation (one step of a flow following the last).
    void ReplaceWith(ModalPanelDetails details);
    void ClosePanel();
    void ToggleLoadingIndicator(Button* button, bool showLoading);
    void SetupForAnimation();
    void PlaySound(SFX sound);

    // The details of the dialog shown now (empty while closed).
    const std::optional<ModalPanelDetails>& shown() const { return details_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void SetupButton(Button* button, Label* text, const EventButtonDetails& details, bool animate);
    std::optional<ModalPanelDetails> details_;
};

}  // namespace pb
