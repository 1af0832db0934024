// A one-line text input: a tap gives it the keyboard, typed text and backspace edit it, and
// every change is heard by onValueChanged. The hint shows while it is empty.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace pb {

class Label;

class InputField : public Component<InputField> {
public:
    Label* textComponent = nullptr;
    Label* placeholder = nullptr;
    size_t characterLimit = 40;  // characters, not bytes
    std::vector<std::function<void(const std::string&)>> onValueChanged;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    bool focused() const { return focused_; }

    void Update() override;
    void OnDisable() override;

private:
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace pb
