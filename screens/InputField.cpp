/*
 * Builds the next text from the keys of the frame and passes it to SetText, which limits, stores,
 * shows and announces it.
 */
#include "screens/InputField.h"

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "platform/Input.h"
#include "platform/Utf8.h"

namespace pb {

void InputField::SetText(const std::string& text) {
    std::string limited = Utf8Prefix(text, characterLimit);
    // A key typed into a full field is cut off again and ends here, so listeners hear real changes
    // only.
    if (limited == text_) {
        Show();
        return;
    }
    text_ = limited;
    Show();
    // Calls go through a copy, so a listener may change onValueChanged while it runs.
    auto listeners = onValueChanged;
    for (auto& cb : listeners) cb(text_);
}

void InputField::Show() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->gameObject()->SetActive(text_.empty());
}

void InputField::Update() {
    if (Input::GetMouseButtonDown(0)) {
        auto* mine = GetComponent<UIElement>();
        // A press on this element takes the keyboard; a press elsewhere gives it up.
        bool on = mine && Engine::Current().input().topUI == mine;
        if (on != focused_) {
            focused_ = on;
            Input::SetTextInput(on);
        }
    }
    if (!focused_) return;
    std::string next = text_;
    if (Input::GetKeyDown(Key::Backspace) && !next.empty()) {
        // Drop one whole UTF-8 character.
        size_t cut = next.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(next[cut]) & 0xC0) == 0x80) --cut;
        // For "é" (bytes C3 A9), cut steps back from A9 to C3 and both bytes go.
        next.erase(cut);
    }
    next += Input::inputString();
    if (next != text_) SetText(next);
}

void InputField::OnDisable() {
    // An unfocused field leaves text input alone, as another field may be using it.
    if (focused_) Input::SetTextInput(false);
    focused_ = false;
}

}  // namespace pb
