// What every popup of a screen shares: it is laid out with the screen and moved on and off it
// rather than made for each use. Showing it pushes it on the popup stack, brings it to x = 0
// (keeping y and z) and grows it in from 1.2 times its size over 0.5 s; hiding it sends it to
// x = AWAY and leaves the stack alone. The back action reaches it by the name "Close".
//
// A popup hidden by its own button stays on the popup stack until the next back action, which
// then asks it to close again; Close on a popup that is not shown therefore does nothing, so a
// stale entry can never give up a level, leave it or resume a game another popup has paused.
//
// Popups of the play screen pause the level while they are open through the pause and resume
// events, which the screen's layout binds to the game controller.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class GameEvent;

class PopupWindow : public Behaviour {
public:
    static constexpr float AWAY = 5000;
    static constexpr float GROW_FROM = 1.2f;
    static constexpr float GROW_TIME = 0.5f;

    // --- set with the screen ---
    GameEvent* pauseEvent = nullptr;
    GameEvent* resumeEvent = nullptr;

    virtual void Popup() = 0;
    virtual void Close() = 0;
    // Off the screen again; the popup stack keeps its entry.
    void Hide();
    bool Shown() const { return shown_; }

    const MessageTable* Messages() const override;  // "Popup", "Close"

protected:
    void Show();
    void PauseGame();
    void ResumeGame();

private:
    void MoveTo(float x);
    bool shown_ = false;
};

}  // namespace pb
