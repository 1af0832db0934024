// The signed-in panel: the player's name, the leaderboard and achievements, and signing out.
// It shows whenever the local player becomes signed in and hides when they sign out.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace pb {

class Label;

class GooglePlaySignOut : public Component<GooglePlaySignOut> {
public:
    Vec3 originalPos;
    // --- set with the screen ---
    Label* playerName = nullptr;  // shows the name signed in with

    void Start() override;
    void OnDestroy() override;
    void SignOut();
    void Leaderboard();
    void Achievements();
    void Hide();
    void Show();
    void Hide(const std::string&) { Hide(); }
    void Show(const std::string&) { Show(); }
};

}  // namespace pb
