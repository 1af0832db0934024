// Keeps the play button available for the selected level: the first level, and any level
// whose own or previous level was won or skipped.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class Button;
class Label;
class SpriteRenderer;
struct SharedLevelIndex;

class PlayButtonLocker : public Component<PlayButtonLocker> {
public:
    // --- set with the screen ---
    Button* button = nullptr;
    SpriteRenderer* buttonBox = nullptr;
    Label* buttonLabel = nullptr;
    SharedLevelIndex* levelNumber = nullptr;

    void Update() override;
    static bool Available(int index);
};

}  // namespace pb
