// The invitation for testers: the first time in a run that its screen starts, a question
// invites the player to the game's community chat for testers, with the invitation link (the
// setting "tester_invitation_url"), "Join Channel" to open it and "Close". A build with no
// link asks nothing.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace pb {

class AlphaTesterPopup : public Component<AlphaTesterPopup> {
public:
    static constexpr const char* LINK_SETTING = "tester_invitation_url";
    static bool showDiscordPopup;  // true until the invitation was shown in this run

    void Start() override { StartRoutine(Invite()); }
    // The question the invitation asks, with the link in it.
    static std::string Question(const std::string& link);

private:
    Routine Invite();
};

}  // namespace pb
