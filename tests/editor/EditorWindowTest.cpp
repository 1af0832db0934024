// A new player's first level of their own, end to end: the real program in a window under
// Xvfb, real pointer and key events from xdotool, and a real pushball-server on loopback.
// "Create" opens the editor; a level is painted (a drag paints a row), tried and won, named
// and published, and the server holds it with the name, the trial's moves, one play and the
// player as owner. The same grid again is found published; with the server stopped, the
// publish ends on the no-connection dialog. The level saved in the library is there after a
// restart and loads back onto the board.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/ServerProgram.h"
// Last: it brings Xlib, whose macros clash with names in other headers.
#include "tests/support/EditorInWindow.h"

namespace pb::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace editor;

const Vec2 FIRST_SAVED{-320 + 60.5f, -362}, BUILT_IN_TAB{0, -300};

bool Teal(Rgb c) { return c.g > c.r + 50 && c.b > c.r + 40; }

// The level of this test: a row of four cells, the white ball on the second, the goal at its
// end, and a blue pair. Won with two pushes to the right.
const std::vector<std::pair<int, int>> TWO_PUSHES = {{3, 3}, {3, 4}};

TEST(EditorWindow, PaintTryWinNamePublishThenTheDuplicateAndTheServerGone) {
    if (!HasDisplay()) GTEST_SKIP() << "needs the X display ./test.sh starts";
    char pattern[] = "/tmp/pushball-editor-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    fs::path folder = pattern;
    ServerProgram server(folder);
    ASSERT_FALSE(server.Url().empty()) << "pushball-server did not start";
    const std::vector<std::string> options = {"--set", "community_server_url=" + server.Url(), "--set",
                                              "levels_feed_url=http://127.0.0.1:9/feed"};
    {
        GameWindow game(folder, options);
        ASSERT_TRUE(game.ok());
        ASSERT_TRUE(game.FindWindow()) << "no window";
        ASSERT_TRUE(game.WaitForLog("Loading complete")) << "the splash never opened \"Levels\"";
        ASSERT_TRUE(game.WaitForLog("Signed in ")) << "the player was never signed in";
        ASSERT_TRUE(OpenTheEditor(game));

        // A drag paints the row of cells; then a goal at its end, the ball, and a blue pair.
        game.Drag(Cell(3, 2), Cell(3, 5) - Cell(3, 2));
        game.Tap(Tool(GOAL_TOOL));
        game.Tap(Cell(3, 5));
        game.Tap(Tool(WHITE_TOOL));
        game.Tap(Cell(3, 3));
        game.Tap(Tool(BLUE_TOOL));
        game.Tap(Cell(6, 1));
        game.Tap(Cell(6, 6));
        game.Tap(Tool(CELL_TOOL));
        ASSERT_TRUE(game.WaitForPixels(Cell(3, 3), Light)) << "the white ball was not painted";
        EXPECT_TRUE(Teal(game.At(Cell(3, 5)))) << "the goal reads " << Show(game.At(Cell(3, 5)));
        EXPECT_FALSE(Dark(game.At(Cell(3, 4) + Vec2{30, 30}))) << "the dragged row has no cells";
        game.Keep("editor-editing.png");

        // Try it and win it, name it and publish it.
        game.Tap(SAVE);
        ASSERT_TRUE(TryAndWin(game, TWO_PUSHES, 1));
        game.Keep("editor-trial-won.png");
        std::string outcome;
        ASSERT_TRUE(NameAndPublish(game, "Two steps", 1, &outcome));
        EXPECT_EQ(game.After("Fewest moves of the level: "), "2");
        ASSERT_EQ(outcome, "Level published!");
        game.Keep("editor-published.png");

        // The server's record.
        httplib::Client client(server.Url());
        auto all = client.Get("/v1/db/levels");
        ASSERT_TRUE(all);
        auto levels = nlohmann::json::parse(all->body);
        ASSERT_EQ(levels.size(), 1u) << all->body;
        const auto& level = levels.begin().value();
        EXPECT_EQ(level["title"], "Two steps");
        EXPECT_EQ(level["moves"], 2);
        EXPECT_EQ(level["numberOfPlays"], 1);
        auto account = nlohmann::json::parse(Shell("cat " + (folder / "data" / "CloudAccount.json").string()));
        EXPECT_EQ(level["ownerID"], account["uid"]);

        // OK, and the same grid again: found published, nothing written.
        game.Tap(FIRST_BUTTON);
        ASSERT_TRUE(TryAndWin(game, TWO_PUSHES, 2));
        game.Tap(FIRST_BUTTON);
        ASSERT_TRUE(game.WaitFor([&] { return game.Count("Publish ended: ") >= 2; }, 30s));
        EXPECT_TRUE(game.Logged("Publish ended: Whoops, someome created the same level before ;)"));
        EXPECT_EQ(nlohmann::json::parse(client.Get("/v1/db/levels")->body).size(), 1u);

        // The server goes away: the publish ends on the no-connection dialog, not on success.
        game.Tap(FIRST_BUTTON);
        server.Stop();
        ASSERT_TRUE(TryAndWin(game, TWO_PUSHES, 3));
        game.Tap(FIRST_BUTTON);
        ASSERT_TRUE(game.WaitFor([&] { return game.Count("Publish ended: ") >= 3; }, 40s));
        EXPECT_TRUE(game.Logged("Publish ended: You need internet connection to publish level"));
        EXPECT_EQ(game.Count("Publish ended: Level published!"), 1);
        game.Keep("editor-offline.png");
    }

    // The next run: the saved level is in the library and loads back onto the board.
    {
        GameWindow game(folder, options, "next-run.txt");
        ASSERT_TRUE(game.FindWindow());
        ASSERT_TRUE(OpenTheEditor(game));
        EXPECT_FALSE(Light(game.At(Cell(3, 3)))) << "a new level starts empty";
        game.Tap(LEVELS_MODE);
        ASSERT_TRUE(game.WaitForLog("List Loaded!")) << "the library did not read Save.xml";
        game.Tap(FIRST_SAVED);
        ASSERT_TRUE(game.WaitForPixels(Cell(3, 3), Light)) << "the saved level did not load back";
        EXPECT_TRUE(Teal(game.At(Cell(3, 5))));
        game.Keep("editor-library.png");
        // The built-in levels are a row of their own, each tile with its board in little.
        game.Tap(BUILT_IN_TAB);
        ASSERT_TRUE(game.WaitForPixels(FIRST_SAVED + Vec2{-44, 0}, Light)) << "no built-in levels";
        game.Keep("editor-built-in.png");
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pb::test
