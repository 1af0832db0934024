// The level list in use and the index of the chosen level in it, handed between screens: the
// start screen points the list at World::Levels(), the community browser at one of its lists
// (or at nothing while loading). A reader that finds no list treats it as not loaded yet.
#pragma once

#include <vector>

namespace pb {

class LevelInfo;

struct SharedLevelList {
    std::vector<LevelInfo>* levels = nullptr;
    // The one list of the game, wired to every screen that uses it.
    static SharedLevelList& Game() {
        static SharedLevelList list;
        return list;
    }
};

struct SharedLevelIndex {
    int Value = 0;
    static SharedLevelIndex& Game() {
        static SharedLevelIndex index;
        return index;
    }
};

}  // namespace pb
