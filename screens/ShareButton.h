// The share button: each press hands the device a share link. On its own it shares the game
// (androidUrl, on every platform; iosUrl is kept beside it). Given a level list and index it
// shares the chosen level instead, its text form filled into `levelLink` where "{title}" and
// "{level}" stand, so the receiver can paste the level into the editor or pushball-tool.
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

    void Start() override;
    void Share();
    // The link that shares the level at the index, or empty when the list has no such level.
    std::string LevelShareLink() const;
};

}  // namespace pb
