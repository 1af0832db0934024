/*
 * Keeps the switch, the painted sides and the stored choice in step. Start reads the stored mode,
 * sets the switch without notifying and paints at once; later changes arrive in Changed, which
 * plays a sound, animates and saves.
 */
#include "progress/ModeToggle.h"

#include "engine/Graphics.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "progress/GameDataManagement.h"
#include "services/UISounds.h"

namespace pb {

void ModeToggle::Start() {
    Mode mode = GameDataManagement::ChallengeMode() ? Mode::Challenge : Mode::Normal;
    if (toggle) toggle->SetIsOnWithoutNotify(mode == Mode::Challenge);
    Animate(mode, 0);
    StartRoutine(ListenSoon());
}

Routine ModeToggle::ListenSoon() {
    // Setting the switch at start is not the player's change.
    co_await WaitForSeconds(0.1);
    if (!toggle) co_return;
    // The listener stays with the toggle and may outlive this object, so it holds a Ref and tests
    // it before the call.
    Ref<ModeToggle> self(this);
    toggle->onValueChanged.push_back([self](bool on) {
        if (self) self->Changed(on);
    });
}

void ModeToggle::Changed(bool on) {
    if (auto* sounds = UISounds::Instance()) sounds->PlaySound(SFX::Toggle);
    Animate(on ? Mode::Challenge : Mode::Normal, 0.3f);
    GameDataManagement::ChallengeMode(on);
}

// A time of zero or less writes the end state directly; a longer one tweens to it. Running tweens
// are stopped first in both cases, so quick switching back and forth does not leave two of them
// pulling at one target.
void ModeToggle::Animate(Mode mode, float time) {
    bool challenge = mode == Mode::Challenge;
    Color normal = challenge ? inactiveColor : activeColor;
    Color other = challenge ? activeColor : inactiveColor;
    auto paint = [time](Graphic* g, Color c) {
        if (!g) return;
        Tweens::Kill(g);
        if (time <= 0)
            g->color = c;
        else
            Tweens::Color(g, c, time).SetEase(Ease::OutQuart);
    };
    paint(normalIcon, normal);
    paint(normalLabel, normal);
    paint(challengelIcon, other);
    paint(challengeLabel, other);
    if (highlight) {
        // An interface highlight is placed by its anchored position.
        float x = challenge ? HIGHLIGHT_X : -HIGHLIGHT_X;
        Tweens::Kill(highlight);
        if (auto* rect = highlight->GetComponent<UIElement>()) {
            Tweens::Kill(rect);
            if (time <= 0)
                rect->anchoredPosition.x = x;
            else
                Tweens::AnchorPos(rect, {x, rect->anchoredPosition.y}, time).SetEase(Ease::OutQuart);
        } else {
            // Starting from the current position keeps y and z, so the highlight slides sideways
            // only.
            Vec3 to = highlight->localPosition;
            to.x = x;
            if (time <= 0)
                highlight->localPosition = to;
            else
                Tweens::MoveLocal(highlight, to, time).SetEase(Ease::OutQuart);
        }
    }
}

}  // namespace pb
