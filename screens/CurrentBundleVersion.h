// The version of the game a player sees (in the settings and the credits).
#pragma once

namespace pb {

struct CurrentBundleVersion {
    static constexpr const char* version = "1.32";
};

}  // namespace pb
