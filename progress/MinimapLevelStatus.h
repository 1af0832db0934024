// One strip tile's two marks: the normal mark (won) and the challenge mark (won within the
// best move count), coloured when earned.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class SpriteRenderer;

class MinimapLevelStatus : public Component<MinimapLevelStatus> {
public:
    // --- set with the screen ---
    SpriteRenderer* normalModeStatus = nullptr;
    SpriteRenderer* challangeModeStatus = nullptr;
    Color normalModeColor = Color::Hex(0xffc83d);
    Color challangeModeColor = Color::Hex(0x38e1ff);

    Color originalChallangeModeStatusColor;
    int levelIndex = 0;

    void Start() override;
    void SetLevelStatus(bool normalComplete, bool challangeComplete, int levelIndex);
};

}  // namespace pb
