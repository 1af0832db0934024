// The sign-in button: a press asks the player for the name they want on the leaderboard (in
// the screen's question dialog); signing in hides the button and hands the name to the
// game-services front. It stays hidden while the player is signed in and comes back when they
// sign out or signing in fails (saying why).
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace pb {

class GooglePlaySignIn : public Component<GooglePlaySignIn> {
public:
    Vec3 originalPos;

    void Start() override;
    void OnDestroy() override;
    // Asks for the name.
    void SignIn();
    // Signs in under it; a name that is only spaces asks again.
    void SignIn(const std::string& displayName);
    void Hide();
    void Show();
    void Hide(const std::string&) { Hide(); }
    void Show(const std::string&) { Show(); }

private:
    void Failed();
    std::string typed_;
};

}  // namespace pb
