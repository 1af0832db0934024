// The play screen's exit question, driven by the back key: "Are you sure you want to exit?"
// A second back press while it is open answers it with "Cancel". "Yes" raises the leave event
// and "Cancel" the resume event; the screen's layout binds them to the game controller.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class GameEvent;

class BackButton : public Component<BackButton> {
public:
    // --- set with the screen ---
    GameEvent* leaveEvent = nullptr;
    GameEvent* resumeEvent = nullptr;

    bool popupShown = false;

    void Update() override;
    void Back();

private:
    void Cancel();
};

}  // namespace pb
