// A new player's first level of their own, end to end: the real program in a window under
// Xvfb, real pointer and key events from xdotool, and a real pushball-server on loopback.
// "Create" opens the editor; a level is painted (a drag paints a row), tried and won, named
// and published, and the server holds it with the name, the trial's moves, one play and the
// player as owner. The same grid again is found published; with the server stopped, the
// publish ends on the no-connection dialog. The level saved in the library is there after a
// restart and loads back onto the board.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <httplib.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>

#include "tests/support/GameWindow.h"

namespace pb::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The server program on a free loopback port, its levels in `folder`.
class ServerProgram {
public:
    explicit ServerProgram(const fs::path& folder) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 2);
            ::close(fds[0]);
            ::close(fds[1]);
            std::string program = std::string(PUSHBALL_BINARY_DIR) + "/server/pushball-server";
            std::string db = "sqlite:" + (folder / "community.sqlite").string();
            ::execl(program.c_str(), program.c_str(), "--db", db.c_str(), "--listen", "127.0.0.1:0",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        err_ = ::fdopen(fds[0], "r");
        char line[512];
        // The first line names the address it listens on.
        if (err_ && std::fgets(line, sizeof line, err_)) {
            std::smatch match;
            std::string text = line;
            if (std::regex_search(text, match, std::regex("listening on (http://127\\.0\\.0\\.1:[0-9]+)"))) url_ = match[1];
        }
    }
    ~ServerProgram() { Stop(); }
    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        if (err_) std::fclose(err_);
        err_ = nullptr;
    }
    const std::string& Url() const { return url_; }

private:
    pid_t pid_ = -1;
    FILE* err_ = nullptr;
    std::string url_;
};

// Where the editor puts things, in design units: cell [row, column], and the tools in the
// palette's order (empty space, cell, goal, arrow, turning arrow, no ball, white, black, red,
// blue).
Vec2 Cell(int row, int column) { return {-280.f + 80 * column, 320.f - 80 * row}; }
Vec2 Tool(int index) { return {64 * (index - 4.5f), -318}; }
constexpr int CELL_TOOL = 1, GOAL_TOOL = 2, WHITE_TOOL = 6, BLUE_TOOL = 9;
const Vec2 CREATE{-118, 350};
const Vec2 TRY{212, -440}, SAVE{26, -440}, LEVELS_MODE{-126, -440};
// Where a button's own colour shows, beside its title.
const Vec2 CREATE_COLOUR{-200, 350}, TRY_COLOUR{280, -456};
const Vec2 NAME_FIELD{0, 0}, FIRST_BUTTON{0, -70};
const Vec2 FIRST_SAVED{-320 + 60.5f, -362}, BUILT_IN_TAB{0, -300};

bool Orange(Rgb c) { return c.r > 200 && c.g > 90 && c.g < 200 && c.b < 90; }
bool Teal(Rgb c) { return c.g > c.r + 50 && c.b > c.r + 40; }
bool Dark(Rgb c) { return c.r + c.g + c.b < 260; }
bool Green(Rgb c) { return c.g > 150 && c.r < 150 && c.b < 150; }

// Writes what the window shows when PUSHBALL_SCREENSHOTS names a folder, for a look.
void Keep(GameWindow& game, const char* name) {
    const char* folder = std::getenv("PUSHBALL_SCREENSHOTS");
    if (!folder) return;
    std::vector<uint8_t> rgb = game.Pixels();
    if (rgb.empty()) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), game.Width(), game.Height(), 24, game.Width() * 3,
                                                              SDL_PIXELFORMAT_RGB24);
    if (!surface) return;
    IMG_SavePNG(surface, (fs::path(folder) / name).c_str());
    SDL_FreeSurface(surface);
}

// A drag of the ball on [row, column] one cell to the right, again if a busy machine missed it.
bool PushRight(GameWindow& game, int row, int column) {
    int picked = game.Count(" was hit.");
    for (int attempt = 0; attempt < 3 && game.Count(" was hit.") == picked; ++attempt) {
        game.Drag(Cell(row, column), {110, 0});
        game.WaitFor([&] { return game.Count(" was hit.") > picked; }, 3s);
    }
    return game.Count(" was hit.") > picked;
}

// Tries the level on the board and wins it in two pushes; the completion dialog opens.
::testing::AssertionResult TryAndWin(GameWindow& game, int wins) {
    auto failed = [&](const char* what) {
        Keep(game, "editor-failed-trial.png");
        return ::testing::AssertionFailure() << what;
    };
    int trials = game.Count("INCREMENT THE NUMBER OF PLAYS HERE");
    game.Tap(TRY);
    if (!game.WaitFor([&] { return game.Count("INCREMENT THE NUMBER OF PLAYS HERE") > trials; })) return failed("no trial");
    if (!game.WaitForPixels(Cell(3, 3), Light)) return failed("no ball on the trial board");
    if (!PushRight(game, 3, 3)) return failed("the first push was not taken");
    // The ball has left: its old cell shows the floor again before the next push.
    if (!game.WaitFor([&] { return !Light(game.At(Cell(3, 3), 2)); }, 5s)) return failed("the ball did not move");
    if (wins == 1) Keep(game, "editor-trial.png");
    if (!PushRight(game, 3, 4)) return failed("the second push was not taken");
    if (!game.WaitFor([&] { return game.Count("Level cleared in the editor in 2 moves") >= wins; }))
        return failed("the level was not cleared");
    // The dialog's buttons fade in last.
    if (!game.WaitForPixels(FIRST_BUTTON + Vec2{-120, 0}, Orange)) return failed("no completion dialog");
    return ::testing::AssertionSuccess();
}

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
        ASSERT_TRUE(game.WaitForSettledPixels(CREATE_COLOUR, Orange)) << "no Create button on \"Levels\": "
                                                               << Show(game.At(CREATE_COLOUR));
        game.Tap(CREATE);
        ASSERT_TRUE(game.WaitForLog("Level editor: editing")) << "Create did not open the editor";
        ASSERT_TRUE(game.WaitForSettledPixels(TRY_COLOUR, Green)) << "no Try button";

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
        Keep(game, "editor-editing.png");

        // Try it and win it, name it and publish it.
        game.Tap(SAVE);
        ASSERT_TRUE(TryAndWin(game, 1));
        Keep(game, "editor-trial-won.png");
        game.Tap(NAME_FIELD);
        game.Type("Two steps");
        ASSERT_TRUE(game.WaitForLog("Fewest moves of the level: 2")) << "the fewest moves were not found";
        Keep(game, "editor-publish-dialog.png");
        game.Tap(FIRST_BUTTON);
        ASSERT_TRUE(game.WaitForLog("Publish ended: ", 30s)) << "the publish never ended";
        ASSERT_TRUE(game.Logged("Publish ended: Level published!"));
        Keep(game, "editor-published.png");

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
        ASSERT_TRUE(TryAndWin(game, 2));
        game.Tap(FIRST_BUTTON);
        ASSERT_TRUE(game.WaitFor([&] { return game.Count("Publish ended: ") >= 2; }, 30s));
        EXPECT_TRUE(game.Logged("Publish ended: Whoops, someome created the same level before ;)"));
        EXPECT_EQ(nlohmann::json::parse(client.Get("/v1/db/levels")->body).size(), 1u);

        // The server goes away: the publish ends on the no-connection dialog, not on success.
        game.Tap(FIRST_BUTTON);
        server.Stop();
        ASSERT_TRUE(TryAndWin(game, 3));
        game.Tap(FIRST_BUTTON);
        ASSERT_TRUE(game.WaitFor([&] { return game.Count("Publish ended: ") >= 3; }, 40s));
        EXPECT_TRUE(game.Logged("Publish ended: You need internet connection to publish level"));
        EXPECT_EQ(game.Count("Publish ended: Level published!"), 1);
        Keep(game, "editor-offline.png");
    }

    // The next run: the saved level is in the library and loads back onto the board.
    {
        GameWindow game(folder, options, "next-run.txt");
        ASSERT_TRUE(game.FindWindow());
        ASSERT_TRUE(game.WaitForSettledPixels(CREATE_COLOUR, Orange));
        game.Tap(CREATE);
        ASSERT_TRUE(game.WaitForLog("Level editor: editing"));
        ASSERT_TRUE(game.WaitForSettledPixels(TRY_COLOUR, Green));
        EXPECT_FALSE(Light(game.At(Cell(3, 3)))) << "a new level starts empty";
        game.Tap(LEVELS_MODE);
        ASSERT_TRUE(game.WaitForLog("List Loaded!")) << "the library did not read Save.xml";
        game.Tap(FIRST_SAVED);
        ASSERT_TRUE(game.WaitForPixels(Cell(3, 3), Light)) << "the saved level did not load back";
        EXPECT_TRUE(Teal(game.At(Cell(3, 5))));
        Keep(game, "editor-library.png");
        // The built-in levels are a row of their own, each tile with its board in little.
        game.Tap(BUILT_IN_TAB);
        ASSERT_TRUE(game.WaitForPixels(FIRST_SAVED + Vec2{-44, 0}, Light)) << "no built-in levels";
        Keep(game, "editor-built-in.png");
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pb::test
