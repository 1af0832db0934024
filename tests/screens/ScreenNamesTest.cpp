// One list of screen names for what the program builds and what the game asks for: every screen
// the game can ask for is built, except those still to come, which are named here; and the
// editor screens are told apart by one rule.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Screens.h"
#include "engine/Screens.h"
#include "layout/ScreenNames.h"

namespace pb::test {
namespace {

// Screens some path of the game asks for that this build does not have yet. The work that builds
// one takes it off this list; the test fails until it does.
const std::set<std::string> NOT_BUILT_YET = {
    "Community Levels", "02 Levels", "Semi Gameplay", "01 Start Screen",
};

std::set<std::string> Built() {
    std::set<std::string> built;
    for (const GameScreen& screen : GameScreens()) built.insert(screen.name);
    return built;
}

TEST(ScreenNames, EveryScreenTheGameAsksForIsBuiltOrStillToCome) {
    const auto built = Built();
    std::set<std::string> named;
    for (ScreenName name : ScreenNames::ALL) {
        named.insert(name);
        if (NOT_BUILT_YET.count(name))
            EXPECT_FALSE(built.count(name)) << "\"" << name.c_str() << "\" is built now: take it off NOT_BUILT_YET";
        else
            EXPECT_TRUE(built.count(name)) << "the game asks for \"" << name.c_str() << "\" but no layout builds it";
    }
    for (const std::string& name : NOT_BUILT_YET) EXPECT_TRUE(named.count(name)) << name << " is no screen of the game";
    EXPECT_EQ(named.size(), std::size(ScreenNames::ALL)) << "a name is listed twice";
}

TEST(ScreenNames, TheProgramRegistersEveryScreenItBuildsUnderItsName) {
    RegisterScreens();
    EXPECT_EQ(Built().size(), GameScreens().size()) << "a screen is built twice";
    for (const GameScreen& screen : GameScreens()) {
        EXPECT_TRUE(Screens::Exists(screen.name)) << screen.name.c_str();
        bool listed = false;
        for (ScreenName name : ScreenNames::ALL) listed |= name == screen.name;
        EXPECT_TRUE(listed) << screen.name.c_str() << " is built but not on the list of screen names";
    }
    EXPECT_TRUE(Screens::Exists(FIRST_SCREEN));
}

TEST(ScreenNames, EditorScreensAreTheOnesNamedLevelEditor) {
    std::set<std::string> editors;
    for (ScreenName name : ScreenNames::ALL)
        if (IsEditorScreen(name.c_str())) editors.insert(name);
    EXPECT_EQ(editors, (std::set<std::string>{"07 Level Editor", "07 Level Editor New"}));
    EXPECT_TRUE(IsEditorScreen("Community Level Editor"));  // whatever else holds the words
    EXPECT_FALSE(IsEditorScreen("Level editor"));
    EXPECT_FALSE(IsEditorScreen(""));
}

}  // namespace
}  // namespace pb::test
