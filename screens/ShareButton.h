// The share button: each press hands the device a share link. On its own it shares the game
// (androidUrl, on every platform; iosUrl is kept beside it). Given a level list and index it
// shares the chosen level instead, filled into `levelLink` where "{title}", "{link}" and
// "{level}" stand: its title, its page on the community server `levelServer` (which opens the
// game on it; nothing when the server is the game's own on loopback) and its text form, which the
// receiver can paste into the editor or pushball-tool.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace pb {

struct SharedLevelIndex;
struct SharedLevelList;

class ShareButton : public Component<ShareButton> {
public:
    // --- set with the screen ---
    std::string androidUrl;
    std::string iosUrl;  // never opened
    SharedLevelList* levelList = nullptr;
    SharedLevelIndex* levelNumber = nullptr;
    std::string levelLink;
    std::string levelServer;

    void Start() override;
    void Share();
    // The link that shares the level at the index, or empty when the list has no such level.
    std::string LevelShareLink() const;
};

}  // namespace pb
