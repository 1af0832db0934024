// The switch between normal and challenge play: a highlight slides behind the active side and
// the choice is stored.
#pragma once

#include "engine/Behaviour.h"
#include "progress/Mode.h"

namespace pb {

class Label;
class SpriteRenderer;
class Toggle;

class ModeToggle : public Component<ModeToggle> {
public:
    static constexpr float HIGHLIGHT_X = 143;

    // --- set with the screen ---
    Toggle* toggle = nullptr;  // on means challenge
    SpriteRenderer* normalIcon = nullptr;
    SpriteRenderer* challengelIcon = nullptr;
    Label* normalLabel = nullptr;
    Label* challengeLabel = nullptr;
    GameObject* highlight = nullptr;
    // The active side sits on the highlight; the other on the dark frame, so it is dimmed
    // rather than dark.
    Color activeColor = Color::White();
    Color inactiveColor = Color::Hex(0xffffff, 0.6f);

    void Start() override;
    void Animate(Mode mode, float time);

private:
    Routine ListenSoon();
    void Changed(bool on);
};

}  // namespace pb
