// A shared link's level, from the link to the play screen: the game started with a level's
// checksum (as a page at /level/<checksum> starts it) reads the level from a real community
// server while the splash runs, opens "02 Gameplay" on it from the start screen as a community
// level and counts the play; a link to nothing leaves the player on "Levels" with a dialog.
#include "app/Screens.h"
#include "community/LevelLinkOpener.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "layout/ScreenNames.h"
#include "level/LevelInfo.h"
#include "level/LevelLink.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "screens/ModalPanel.h"
#include "tests/community/CommunityTest.h"

namespace pb::test {
namespace {

class LevelLinkTest : public CommunityTest {
protected:
    // The game as the program starts it for a link: its screens, the cloud controller, the
    // opener, the splash.
    void OpenLink(const std::string& checksum) {
        StartGame();
        RunTimeValues::Reset();
        RegisterScreens();
        MakeController();
        GameObject::Create("Level Link")->AddComponent<LevelLinkOpener>()->checksum = checksum;
        engine->LoadScreenNow(FIRST_SCREEN);
    }
    std::string Screen() const { return engine->CurrentScreen(); }
};

TEST_P(LevelLinkTest, LinkOpensItsLevelOnThePlayScreenAsACountedCommunityPlay) {
    Account author = server->SignInAnonymously();
    LevelGrid grid = NumberedGrid(12);
    ASSERT_EQ(server->Publish(author, grid, "Shared"), 201);
    std::string checksum = ChecksumOf(grid);

    OpenLink(checksum);
    ASSERT_TRUE(RunUntilReal([&] { return Screen() == ScreenNames::GAMEPLAY; })) << "still on " << Screen();
    EXPECT_TRUE(RunTimeValues::isCommunityLevels);
    EXPECT_EQ(RunTimeValues::currentLevel, 0);
    auto* list = SharedLevelList::Game().levels;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().checksum, checksum);
    EXPECT_EQ(list->front().title, "Shared");
    EXPECT_EQ(list->front().data, grid);
    EXPECT_TRUE(RunUntilReal([&] { return Get("/v1/db/levels/" + checksum + "/numberOfPlays") == 2; }));
}

TEST_P(LevelLinkTest, LinkToNothingLeavesThePlayerOnTheStartScreenWithADialog) {
    // An unpublished level, and a "checksum" that would reach elsewhere in the store.
    for (const std::string& link : {ChecksumOf(NumberedGrid(3)), std::string("../counters")}) {
        SCOPED_TRACE(link);
        OpenLink(link);
        auto dialogShown = [] {
            auto* panel = ModalPanel::modalPanel.get();
            return panel && panel->shown() && panel->shown()->question == LevelLinkOpener::NOT_FOUND_TEXT;
        };
        ASSERT_TRUE(RunUntilReal(dialogShown));
        engine->RunFrames(60);
        EXPECT_EQ(Screen(), ScreenNames::LEVELS);
        EXPECT_FALSE(RunTimeValues::isCommunityLevels);
        engine.reset();
        services.reset();
    }
}

PUSHBALL_ALL_BACKENDS(LevelLinkTest);

}  // namespace
}  // namespace pb::test
