// The splash: the logo springs up while the start screen "Levels" loads behind it; the start
// screen opens once both are done.
#pragma once

#include <memory>

#include "engine/Behaviour.h"

namespace pb {

class ScreenLoad;

class SplashScript : public Component<SplashScript> {
public:

    GameObject* logo = nullptr;  // --- set with the screen ---
    std::shared_ptr<ScreenLoad> asyncOperation;

    void Start() override;
};

}  // namespace pb
