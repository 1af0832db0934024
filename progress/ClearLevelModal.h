// The level-clear dialog of the play screen: a gem for a win within the level's best move
// count, a gold ball above it, and three answers: back to the menu, retry, or the next level
// (the menu and next answers pass an interstitial advert on the way). Leaving the level is the
// leave event, which the screen's layout binds to the game controller.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace pb {

class GameEvent;
struct SharedInt;
struct SharedLevelIndex;
struct SharedLevelList;

class ClearLevelModal : public Component<ClearLevelModal> {
public:
    // Icon-font code points the button titles begin with.
    static constexpr const char* MENU_TITLE = "\xef\x8d\x9c Menu";    // U+F35C
    static constexpr const char* RETRY_TITLE = "\xef\xa6\x9a Retry";  // U+F99A
    static constexpr const char* NEXT_TITLE = "\xef\x92\xad Next";    // U+F4AD

    // --- set with the screen ---
    GameEvent* restartEvent = nullptr;
    GameEvent* leaveEvent = nullptr;
    SharedLevelList* levelsList = nullptr;
    SharedLevelIndex* levelNumber = nullptr;
    SharedInt* movesCounter = nullptr;
    std::string goldBall = "Gold-Ball", gem = "Gem";
    std::string goldSound = "gold", gemSound = "gem";

    bool popupShown = false;

    void Clear();
    // Whether the play just won earns the gem: moves used at most the level's best count.
    bool EarnsGem() const;

private:
    void Leave();
    static void OpenLevel(int next);
};

}  // namespace pb
