// The platform's game services: authentication of the local player.
#pragma once

#include <functional>

namespace pb {

class GameServices {
public:
    virtual ~GameServices() = default;
    virtual bool IsAuthenticated() const = 0;
    // The callback receives whether the player is signed in; it runs on the main loop.
    virtual void Authenticate(std::function<void(bool)> done) = 0;
};

}  // namespace pb
