// One list of screen names for what the program builds and what the game asks for: every screen
// the game can ask for is built, except those still to come, which are named here; and the
// editor screens are told apart by one rule.
//
// The game asks for a screen only by a ScreenName, and only layout/ScreenNames.h makes one; so
// the names declared there are every screen the game can ask for. The test reads them from the
// header itself, so a name declared but left off ScreenNames::ALL is caught as well.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/Screens.h"
#include "engine/Screens.h"
#include "layout/ScreenNames.h"
#include "tests/support/ReadFile.h"

namespace pb::test {
namespace {

// Screens some path of the game asks for that this build does not have yet. The work that builds
// one takes it off this list; the test fails until it does.
const std::set<std::string> NOT_BUILT_YET = {};

std::set<std::string> Built() {
    std::set<std::string> built;
    for (const GameScreen& screen : GameScreens()) built.insert(screen.name);
    return built;
}

// Every name layout/ScreenNames.h declares, as written there.
std::set<std::string> Declared() {
    std::string header = ReadFile(PUSHBALL_SCREEN_NAMES_HEADER);
    std::regex declaration(R"re(ScreenName\s+[A-Z_]+\s*\{\s*"([^"]*)"\s*\})re");
    std::set<std::string> names;
    for (std::sregex_iterator it(header.begin(), header.end(), declaration), end; it != end; ++it) names.insert((*it)[1]);
    return names;
}

// What is wrong with a build that has `built` for the screens the game asks for (`asked`).
std::vector<std::string> Problems(const std::set<std::string>& asked, const std::set<std::string>& built) {
    std::vector<std::string> problems;
    for (const std::string& name : asked) {
        if (NOT_BUILT_YET.count(name) && built.count(name))
            problems.push_back("\"" + name + "\" is built now: take it off NOT_BUILT_YET");
        else if (!NOT_BUILT_YET.count(name) && !built.count(name))
            problems.push_back("the game asks for \"" + name + "\" but no layout builds it");
    }
    for (const std::string& name : NOT_BUILT_YET)
        if (!asked.count(name)) problems.push_back(name + " is no screen of the game");
    return problems;
}

TEST(ScreenNames, EveryScreenTheGameAsksForIsBuiltOrStillToCome) {
    std::set<std::string> named;
    for (ScreenName name : ScreenNames::ALL) named.insert(name);
    EXPECT_EQ(named.size(), std::size(ScreenNames::ALL)) << "a name is listed twice";
    std::set<std::string> declared = Declared();
    ASSERT_GE(declared.size(), 8u) << "the header's declarations were not found: " << PUSHBALL_SCREEN_NAMES_HEADER;
    EXPECT_EQ(declared, named) << "a screen name is declared but not on ScreenNames::ALL";
    for (const std::string& problem : Problems(declared, Built())) ADD_FAILURE() << problem;
}

TEST(ScreenNames, ABuildWithoutARequestedScreenIsCaught) {
    std::set<std::string> asked = Declared();
    std::set<std::string> built = Built();
    ASSERT_TRUE(Problems(asked, built).empty());
    for (const char* missing : {"02 Levels", "Semi Gameplay", "01 Start Screen", "Levels"}) {
        SCOPED_TRACE(missing);
        std::set<std::string> without = built;
        without.erase(missing);
        EXPECT_EQ(Problems(asked, without),
                  std::vector<std::string>{std::string("the game asks for \"") + missing + "\" but no layout builds it"});
    }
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
