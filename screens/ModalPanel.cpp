/*
 * Shows one dialog at a time from a ModalPanelDetails. NewChoice hides every optional part, then
 * brings back those the details describe; SetupButton wires each button, and ClosePanel hides the
 * panel and forgets the details. An animated dialog starts from the invisible state
 * SetupForAnimation sets, and tweens bring its parts in. The tweens are unscaled, so they run in
 * real time even while the game is paused.
 */
#include "screens/ModalPanel.h"

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"
#include "screens/InputField.h"
#include "services/UISounds.h"

namespace pb {

Ref<ModalPanel> ModalPanel::modalPanel;

void ModalPanel::Awake() { modalPanel = this; }

void ModalPanel::OnDestroy() {
    if (modalPanel == this) modalPanel.reset();
}

// Returns the remembered panel while it lives; otherwise it searches the engine's objects,
// skipping templates and those about to be destroyed, and remembers what it finds.
ModalPanel* ModalPanel::Instance() {
    if (auto* live = modalPanel.get()) return live;
    if (auto* engine = Engine::CurrentOrNull())
        for (auto& o : engine->Objects()) {
            if (o->IsTemplate() || o->IsMarkedForDestruction()) continue;
            if (auto* panel = o->GetComponent<ModalPanel>()) {
                modalPanel = panel;
                return panel;
            }
        }
    Log::Error("There needs to be one active ModalPanel on the screen");
    return nullptr;
}

namespace {

// Found by name; a button without such a child simply shows no indicator.
GameObject* LoadingOf(Button* button) { return button ? button->gameObject()->FindChild("Loading Indicator") : nullptr; }

void SetInteractable(Button* button, bool on) {
    if (button) button->interactable = on;
}

}  // namespace

// Hides the parts that fade in. Each needs a matching tween in NewChoice or SetupButton, or it
// stays invisible.
void ModalPanel::SetupForAnimation() {
    for (Button* b : {button1, button2, button3})
        if (b)
            if (auto* image = b->GetComponent<SpriteRenderer>()) image->color.a = 0;
    if (question) {
        question->color.a = 0;
        question->gameObject()->localScale = {0, 0, 0};
    }
    if (modalPanelObject)
        if (auto* dim = modalPanelObject->GetComponent<SpriteRenderer>()) dim->color.a = 0;
}

void ModalPanel::NewChoice(const ModalPanelDetails& details) {
    details_ = details;
    // In front of its siblings; as an interface root, above the screen's own interface.
    if (auto* canvas = GetComponent<Canvas>()) canvas->sortingOrder = 3000;
    if (details.animate) SetupForAnimation();

    if (modalPanelObject) modalPanelObject->SetActive(true);
    if (iconImage) iconImage->gameObject()->SetActive(false);
    for (Button* b : {button1, button2, button3})
        if (b) b->gameObject()->SetActive(false);
    if (tryLevelEditorButton) tryLevelEditorButton->SetActive(false);
    if (input) input->gameObject()->SetActive(false);

    // Undoes the lock a loading button of the previous dialog may have left, making all three
    // buttons pressable again.
    for (Button* b : {button1, button2, button3}) ToggleLoadingIndicator(b, false);

    if (question) {
        question->gameObject()->SetActive(!details.question.empty());
        question->text = details.question;
    }

    if (details.animate) {
        if (modalPanelObject)
            if (auto* dim = modalPanelObject->GetComponent<SpriteRenderer>())
                Tweens::Fade(dim, 0.8f, details.fadeSpeed).SetUnscaled();
        if (question) {
            Tweens::Fade(question, 1, 0.5f).SetUnscaled();
            Tweens::Scale(question->gameObject(), {1, 1, 1}, 0.5f).SetEase(Ease::OutBack).SetUnscaled();
        }
    }

    if (!details.iconImage.empty() && iconImage) {
        GameObject* icon = iconImage->gameObject();
        icon->SetActive(true);
        iconImage->sprite = details.iconImage;
        Vec2 size = Platform().renderer ? Platform().renderer->SpriteSize(details.iconImage) : Vec2{};
        // With no known size, the icon keeps the one it had.
        if (size.x > 0 && size.y > 0) iconImage->size = size;
        Vec3 rest = {1, 1, 1};
        // The icon shrinks from four times its size as it fades in, even when animate is false.
        icon->localScale = rest * 4;
        iconImage->color.a = 0;
        Tweens::Scale(icon, rest, 0.5f).SetEase(Ease::OutCubic).SetUnscaled();
        Tweens::Fade(iconImage, 1, 0.5f).SetEase(Ease::OutCubic).SetUnscaled();
        if (tryLevelEditorButton) tryLevelEditorButton->SetActive(true);
    }

    if (details.button1Details) SetupButton(button1, button1Text, *details.button1Details, details.animate);
    if (details.button2Details) SetupButton(button2, button2Text, *details.button2Details, details.animate);
    if (details.button3Details) SetupButton(button3, button3Text, *details.button3Details, details.animate);

    if (details.inputDetails && input) {
        // Otherwise the previous dialog's listener would hear this one's typing too.
        input->onValueChanged.clear();
        if (details.inputDetails->onChange) input->onValueChanged.push_back(details.inputDetails->onChange);
        if (inputPlaceholder) inputPlaceholder->text = details.inputDetails->placeholder;
        input->gameObject()->SetActive(true);
        if (details.animate)
            if (auto* image = input->GetComponent<SpriteRenderer>())
                Tweens::Fade(image, details.inputDetails->opacity, 0.5f).SetDelay(0.5f).SetUnscaled();
    }
}

void ModalPanel::SetupButton(Button* button, Label* text, const EventButtonDetails& details, bool animate) {
    if (!button) return;
    // The buttons are reused, so the old actions must go, or a press would answer the previous
    // question as well.
    button->onClick.clear();
    if (details.action) button->onClick.push_back(details.action);
    SFX sound = details.sound;
    Ref<ModalPanel> self(this);
    button->onClick.push_back([self, sound] {
        if (self) self->PlaySound(sound);
    });
    if (text) text->text = details.buttonTitle;
    button->gameObject()->SetActive(true);
    // The lock this sets is lifted by ToggleLoadingIndicator with false, or by the next NewChoice.
    if (details.useLoading) {
        Ref<Button> pressed(button);
        button->onClick.push_back([self, pressed] {
            if (self && pressed) self->ToggleLoadingIndicator(pressed.get(), true);
        });
    }
    // The delay lets the question come in first: it is done at 0.5 s, the button at 1 s.
    if (animate)
        if (auto* image = button->GetComponent<SpriteRenderer>())
            Tweens::Fade(image, details.opacity, 0.5f).SetDelay(0.5f).SetUnscaled();
}

// Takes a copy, because ClosePanel empties details_ and a reference obtained from shown() would
// not survive it.
void ModalPanel::ReplaceWith(ModalPanelDetails details) {
    ClosePanel();
    // Question, dimming and buttons keep their present opacity; the opacity in the button details
    // is used only when animating.
    details.animate = false;
    NewChoice(details);
}

// Runs no button action, so a caller that needs an answer must handle it separately.
void ModalPanel::ClosePanel() {
    if (modalPanelObject) modalPanelObject->SetActive(false);
    details_.reset();
}

void ModalPanel::ToggleLoadingIndicator(Button* button, bool showLoading) {
    if (!button) return;
    if (auto* loading = LoadingOf(button)) loading->SetActive(showLoading);
    Label* label = button == button1 ? button1Text : button == button2 ? button2Text : button == button3 ? button3Text : nullptr;
    if (label) label->gameObject()->SetActive(!showLoading);
    // Locks all three buttons, not just the pressed one, so no second answer can be given while
    // the first is under way.
    for (Button* b : {button1, button2, button3}) SetInteractable(b, !showLoading);
}

void ModalPanel::PlaySound(SFX sound) {
    if (auto* sounds = UISounds::Instance()) sounds->PlaySound(sound);
}

}  // namespace pb
