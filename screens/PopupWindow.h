// What every popup behaviour of a screen shares: it shows and hides the one way popups do
// (screens/PopupPresentation.h: pushed on the popup stack, brought to x = 0 and grown in; sent
// to x = AWAY, the stack left alone), and the back action reaches it by the name "Close".
//
// A popup hidden by its own button stays on the popup stack until the next back action, which
// then asks it to close again; Close on a popup that is not shown therefore does nothing, so a
// stale entry can never give up a level, leave it or resume a game another popup has paused.
//
// Popups of the play screen pause the level while they are open through the pause and resume
// events, which the screen's layout binds to the game controller.
#pragma once

#include "engine/Behaviour.h"
#include "screens/PopupPresentation.h"

namespace pb {

class GameEvent;

class PopupWindow : public Behaviour {
public:
    static constexpr float AWAY = popup::AWAY;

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
    bool shown_ = false;
};

}  // namespace pb
