// The popups of the menu screens: settings (the music and sound switches, the player's account
// with the leaderboard and achievements, about, rating, sharing and the version), about with
// the rolling credits, the leaderboard, the achievements; and the settings button that opens
// them from a screen's header.
#pragma once

#include "platform/Types.h"

namespace pb {

class Button;
class GameObject;

namespace layout {

// Lays every popup out on the screen's popup canvas (AddPopupCanvas), waiting off screen.
void AddMenuPopups(GameObject* canvas);
// The round settings button.
Button* AddSettingsButton(GameObject* parent, Vec2 at);

}  // namespace layout
}  // namespace pb
