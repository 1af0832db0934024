// The local-player side of the game services: made on first use (and kept across screens), it
// asks the services who the local player is, when the player chose to sign in before ("Was
// Signed In" is 1), and keeps the achievements the game has unlocked for them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "layout/GameEvent.h"

namespace pb {

class MainLoopLink;

class GameCenterSingleton : public Component<GameCenterSingleton> {
public:
    static GameCenterSingleton* instance;
    // Raised on the main loop whenever the local player becomes signed in.
    static GameEvent onSignIn;

    // The identifiers of the achievements unlocked, as last looked at.
    std::vector<std::string> achievements;

    static GameCenterSingleton* Instance();

    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<MainLoopLink> mainLoop_;
};

}  // namespace pb
