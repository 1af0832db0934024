// The two ways into the editor from elsewhere: LoadEditor opens it empty-handed (the earlier
// flow's "07 Level Editor"); LoadLevelInEditor opens "07 Level Editor New" on a copy of the
// level being played, from the play screen and its level-clear dialog.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class GameController;

class LoadEditor : public Component<LoadEditor> {
public:
    void LevelEditor();
};

class LoadLevelInEditor : public Component<LoadLevelInEditor> {
public:
    GameController* gameController = nullptr;  // set with the screen: whose level is copied

    // The level-clear dialog switches the back action off while it is open; leaving through
    // here turns it on again first, or it would stay off on the editor.
    void LoadInEditor();
};

}  // namespace pb
