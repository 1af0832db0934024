// The start screen's buttons: play the selected level, open the editor, open the community
// levels. The same screen over the community list counts a play before the level opens.
#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"

namespace pb {

struct SharedLevelIndex;
struct SharedLevelList;

class StartScreenScript : public Component<StartScreenScript> {
public:
    // --- set with the screen ---
    SharedLevelIndex* levelNumber = nullptr;
    SharedLevelList* levelList = nullptr;
    // Counts one play of the community level with this checksum (the cloud store's counter).
    std::function<void(const std::string& checksum)> countPlay;

    void Start() override;
    void PlayLevelButton();
    void CreateButton();
    void CommunityButton();
};

}  // namespace pb
