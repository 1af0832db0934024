// Every screen of the game by name. The screens the program registers (app/Screens.cpp) and the
// screens the game asks the screen manager for take a ScreenName, and only this list makes one,
// so a request for a screen that is not built yet shows up in a test
// (tests/screens/ScreenNamesTest.cpp) instead of as an opaque cover in front of a player.
#pragma once

#include <string>
#include <string_view>

namespace pb {

class ScreenName {
public:
    constexpr const char* c_str() const { return name_; }
    operator std::string() const { return name_; }
    friend bool operator==(const ScreenName& a, const ScreenName& b) { return std::string_view(a.name_) == b.name_; }
    friend bool operator==(const std::string& a, const ScreenName& b) { return a == b.name_; }

private:
    friend struct ScreenNames;
    constexpr explicit ScreenName(const char* name) : name_(name) {}
    const char* name_;
};

struct ScreenNames {
    static constexpr ScreenName SPLASH{"Splash"};
    static constexpr ScreenName LEVELS{"Levels"};
    static constexpr ScreenName COMMUNITY_LEVELS{"Community Levels"};
    static constexpr ScreenName GAMEPLAY{"02 Gameplay"};
    static constexpr ScreenName LEVEL_EDITOR_NEW{"07 Level Editor New"};
    // Screens of the earlier flow that some paths still ask for.
    static constexpr ScreenName LEVEL_MAP{"02 Levels"};
    static constexpr ScreenName SEMI_GAMEPLAY{"Semi Gameplay"};
    static constexpr ScreenName LEVEL_EDITOR{"07 Level Editor"};
    static constexpr ScreenName START_SCREEN{"01 Start Screen"};
    // Every picture and dialog of the game on two screens, for review.
    static constexpr ScreenName SHOWCASE{"Showcase"};
    static constexpr ScreenName SHOWCASE_DIALOG{"Showcase Dialog"};

    static constexpr ScreenName ALL[] = {SPLASH,        LEVELS,       COMMUNITY_LEVELS, GAMEPLAY,
                                         LEVEL_EDITOR_NEW, LEVEL_MAP, SEMI_GAMEPLAY,    LEVEL_EDITOR,
                                         START_SCREEN,  SHOWCASE,     SHOWCASE_DIALOG};
};

// The editor screens: every screen whose name holds "Level Editor". The board and the
// controller build and count differently there.
bool IsEditorScreen(std::string_view name);
// Whether the screen open now is one.
bool OnEditorScreen();

}  // namespace pb
