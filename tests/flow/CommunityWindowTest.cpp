// Two players on one community server, end to end: a real pushball-server on loopback and two
// real programs side by side in windows, each with its own data folder and pointed at the server
// with --set community_server_url, driven with real pointer events from xdotool.
//
// Player A paints a level in the editor, wins it in a trial and publishes it. Player B opens
// "Community", finds it first in the recent tab and plays it to a win, which the server counts;
// A's popular tab then shows it with 2 plays (the one a level is published with, and B's). B's
// own tab is empty: the dialog offers "Cancel" and the recent tab stays. A publishes three more
// levels, and B's next start announces "3 new levels available!", which opens the community
// screen. Last, B's stored community result and the server's play counts are read back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "level/World.h"
#include "platform/PreferenceStore.h"
#include "progress/GameDataManagement.h"
#include "tests/support/LevelPlan.h"
#include "tests/support/ServerProgram.h"
// Last: they bring Xlib, whose macros clash with names in other headers.
#include "tests/support/EditorInWindow.h"
#include "tests/support/PlayTheSolution.h"

namespace pb::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Where the two menu screens put what the test presses, in design units.
constexpr Vec2 COMMUNITY_BUTTON{118, 350}, COMMUNITY_BACK{-252, 428};
constexpr Vec2 RECENT_TAB{-204, 350}, POPULAR_TAB{0, 350}, MINE_TAB{204, 350};
constexpr Vec2 PLAY_BUTTON{0, -400};
constexpr Vec2 DIALOG_FIRST{0, -70}, DIALOG_SECOND{0, -160};
constexpr Vec2 NOTICE{0, 284};
// A spot of a tab clear of its caption.
constexpr Vec2 TAB_EDGE{80, 0};

// The levels A makes, one a row: the white ball beside the goal, won with one push right.
constexpr int BALL_COLUMN = 2, GOAL_COLUMN = 3;

// Player A makes a level on row `row` in the editor, clears it in a trial, names it `title`
// and publishes it, and goes back to "Levels". `nth`: A's how-manieth publish this is.
void PublishThroughTheEditor(GameWindow& a, int row, const std::string& title, int nth) {
    using namespace editor;
    ASSERT_TRUE(OpenTheEditor(a));
    a.Tap(Tool(CELL_TOOL));
    a.Drag(Cell(row, BALL_COLUMN), Cell(row, GOAL_COLUMN) - Cell(row, BALL_COLUMN));
    a.Tap(Tool(GOAL_TOOL));
    a.Tap(Cell(row, GOAL_COLUMN));
    a.Tap(Tool(WHITE_TOOL));
    a.Tap(Cell(row, BALL_COLUMN));
    a.Tap(Tool(CELL_TOOL));
    ASSERT_TRUE(a.WaitForPixels(Cell(row, BALL_COLUMN), Light)) << "the white ball was not painted";
    ASSERT_TRUE(TryAndWin(a, {{row, BALL_COLUMN}}, nth));
    std::string outcome;
    ASSERT_TRUE(NameAndPublish(a, title, nth, &outcome));
    EXPECT_EQ(a.After("Fewest moves of the level: "), "1");
    ASSERT_EQ(outcome, "Level published!");
    a.Tap(FIRST_BUTTON);  // OK
    a.WaitFor([&] { return !Orange(a.At(FIRST_BUTTON + Vec2{-120, 0})); }, 5s);
    a.Tap(BACK);
    ASSERT_TRUE(a.WaitForSettledPixels(CREATE_COLOUR, Orange)) << "the editor's back button did not lead to \"Levels\"";
}

// The level titled `title` as the server holds it.
std::optional<LevelInfo> Published(const ServerProgram& server, const std::string& title) {
    auto levels = nlohmann::json::parse(server.Read("levels"), nullptr, false);
    if (!levels.is_object()) return std::nullopt;
    for (const auto& [checksum, level] : levels.items())
        if (level.value("title", "") == title) {
            LevelInfo info(title, LevelInfo::StringToLevel(level.value("dataAsString", "")));
            if (info.checksum != checksum) return std::nullopt;
            info.moves = level.value("moves", 0);
            return info;
        }
    return std::nullopt;
}

// Opens "Community" from "Levels" and waits for its recent tab.
void OpenCommunity(GameWindow& game) {
    int opened = game.Count("Community levels, recent:");
    game.Tap(COMMUNITY_BUTTON);
    ASSERT_TRUE(game.WaitFor([&] { return game.Count("Community levels, recent:") > opened; }))
        << "the community screen showed no recent tab";
    std::this_thread::sleep_for(500ms);
}

std::vector<std::string> Options(const std::string& server) {
    // Side by side on the display; no interstitial comes between a win and the menu.
    std::vector<std::string> options = CatalogueOptions();
    options.insert(options.end(), {"--set", "community_server_url=" + server, "--size", "400x600", "--set",
                                   "ads_frequency=1000"});
    return options;
}

// B's window, started on its own data folder, beside A's.
void StartB(std::optional<GameWindow>& b, const fs::path& folder, const std::string& server) {
    fs::create_directories(folder);
    b.emplace(folder, Options(server));
    ASSERT_TRUE(b->ok());
    ASSERT_TRUE(b->FindWindow(440, 0)) << "no window for B";
}

void QuitFromCommunity(GameWindow& game) {
    game.Key("Escape");  // to "Levels"
    ASSERT_TRUE(game.WaitForSettledPixels(editor::CREATE_COLOUR, Orange)) << "the back key did not lead to \"Levels\"";
    game.Key("Escape");  // and out
    int status = -1;
    ASSERT_TRUE(game.WaitForExit(10s, status)) << "the back key did not quit from \"Levels\"";
    EXPECT_EQ(status, 0);
}

TEST(CommunityWindow, TwoPlayersShareTheirLevelsThroughOneServer) {
    if (!HasDisplay()) GTEST_SKIP() << "needs the X display ./test.sh starts";
    char pattern[] = "/tmp/pushball-community-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    const fs::path folder = pattern;
    ServerProgram server(folder / "server");
    ASSERT_FALSE(server.Url().empty()) << "pushball-server did not start";

    fs::create_directories(folder / "a");
    GameWindow a(folder / "a", Options(server.Url()));
    ASSERT_TRUE(a.ok());
    ASSERT_TRUE(a.FindWindow()) << "no window for A";
    ASSERT_TRUE(a.WaitForLog("Loading complete"));
    ASSERT_TRUE(a.WaitForLog("Signed in ")) << "A was never signed in";
    PublishThroughTheEditor(a, 3, "Over the Edge", 1);
    if (HasFatalFailure()) return;
    std::optional<LevelInfo> first = Published(server, "Over the Edge");
    ASSERT_TRUE(first) << "the server holds no \"Over the Edge\": " << server.Read("levels");
    EXPECT_EQ(server.Read("levels/" + first->checksum + "/numberOfPlays"), "1");
    const LevelPlan plan = PlanLevel(ScreenNames::GAMEPLAY, *first);
    ASSERT_EQ(plan.solution.verdict, rules::SolveResult::Verdict::Solved);
    ASSERT_EQ(plan.solution.moves, 1);

    // B, a new player, finds A's level first among the recent ones and plays it to a win.
    std::optional<GameWindow> b;
    StartB(b, folder / "b", server.Url());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(b->WaitForLog("Loading complete"));
    ASSERT_TRUE(b->WaitForSettledPixels(PLAY_BUTTON + Vec2{-120, 0}, Light)) << "no play button on B's \"Levels\"";
    OpenCommunity(*b);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(b->Logged("Community levels, recent: 1, first \"Over the Edge\" with 1 plays"));
    b->Tap(PLAY_BUTTON);
    ASSERT_TRUE(b->WaitForLog("Transaction complete.")) << "B's play was not counted";
    const auto& start = plan.solution.solution.front();
    ASSERT_TRUE(b->WaitForPixels(plan.cells[start.row][start.column], Light)) << "B's board never showed";
    std::this_thread::sleep_for(300ms);
    PlayTheSolution(*b, plan);
    if (HasFatalFailure()) return;
    EXPECT_EQ(server.Read("levels/" + first->checksum + "/numberOfPlays"), "2");
    // The clear dialog of a community level: "Menu" leads back to the community screen.
    ASSERT_TRUE(b->WaitForSettledPixels(DIALOG_FIRST + Vec2{-120, 0}, Orange)) << "no clear dialog on B's board";
    b->Keep("community-cleared.png");
    int shown = b->Count("Community levels, recent:");
    b->Tap(DIALOG_FIRST);
    ASSERT_TRUE(b->WaitFor([&] { return b->Count("Community levels, recent:") > shown; }))
        << "\"Menu\" did not lead back to the community screen";
    std::this_thread::sleep_for(500ms);
    const int back = b->Count("Community levels, recent:");

    // A sees the two plays on the popular tab.
    OpenCommunity(a);
    if (HasFatalFailure()) return;
    a.Tap(POPULAR_TAB);
    EXPECT_TRUE(a.WaitForLog("Community levels, popular: 1, first \"Over the Edge\" with 2 plays"));

    // B has published nothing: the own tab answers with the empty-tab dialog, and "Cancel" keeps
    // the recent tab.
    b->Tap(MINE_TAB);
    ASSERT_TRUE(b->WaitForLog("Community levels, own: none"));
    // Its buttons fade in together: the editor's orange first, then "Cancel".
    ASSERT_TRUE(b->WaitForSettledPixels(DIALOG_FIRST + Vec2{-120, 0}, Orange)) << "no empty-tab dialog";
    b->Keep("community-empty-own-tab.png");
    b->Tap(DIALOG_SECOND);
    b->WaitFor([&] { return !Orange(b->At(DIALOG_FIRST + Vec2{-120, 0})); }, 5s);
    Rgb recent = b->At(RECENT_TAB + TAB_EDGE), mine = b->At(MINE_TAB + TAB_EDGE);
    EXPECT_TRUE(Dark(recent)) << "the recent tab reads " << Show(recent);
    EXPECT_TRUE(Light(mine)) << "the own tab reads " << Show(mine);
    EXPECT_EQ(b->Count("Community levels, recent:"), back) << "the recent tab was chosen again";

    // Three more levels from A; B's next start announces them.
    a.Tap(COMMUNITY_BACK);
    ASSERT_TRUE(a.WaitForSettledPixels(editor::CREATE_COLOUR, Orange)) << "the back button did not lead to \"Levels\"";
    for (int row : {4, 5, 6}) {
        PublishThroughTheEditor(a, row, "More " + std::to_string(row), row - 2);
        if (HasFatalFailure()) return;
    }
    QuitFromCommunity(*b);
    if (HasFatalFailure()) return;
    b.reset();

    StartB(b, folder / "b", server.Url());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(b->WaitForLog("3 new level(s)"));
    ASSERT_TRUE(b->WaitForSettledPixels(NOTICE + Vec2{-150, 0}, Green)) << "no notice on B's \"Levels\"";
    b->Keep("community-notice.png");
    b->Tap(NOTICE);
    EXPECT_TRUE(b->WaitForLog("Community levels, recent: 4, first \"More 6\" with 1 plays"));
    ASSERT_TRUE(b->WaitForSettledPixels(RECENT_TAB + TAB_EDGE, Dark));
    QuitFromCommunity(*b);
    if (HasFatalFailure()) return;
    b.reset();

    // B's community result: the fewest moves under the level's checksum, and under checksum and
    // par in the record of community levels won.
    {
        HeadlessPlatform reader(folder / "b" / "data");
        auto store = InstallPreferenceStore(*reader.files);
        EXPECT_EQ(GameDataManagement::LoadLevelData(first->checksum), plan.solution.moves);
        EXPECT_EQ(GameDataManagement::GetCommunityLevelsCompleted(), 1);
        EXPECT_EQ(store->FindString("communityLevel_0").value_or(""), first->checksum + "*" + std::to_string(first->moves));
    }
    EXPECT_EQ(server.Read("levels/" + first->checksum + "/numberOfPlays"), "2");
    for (int row : {4, 5, 6}) {
        std::optional<LevelInfo> more = Published(server, "More " + std::to_string(row));
        ASSERT_TRUE(more);
        EXPECT_EQ(server.Read("levels/" + more->checksum + "/numberOfPlays"), "1");
    }
    fs::remove_all(folder);
}

// A dozen levels from four makers, as a busy server holds them: the screen at its full size with
// the recent tab's strip, the selected level's preview and its maker and plays, and the popular
// tab most played first. PUSHBALL_SCREENSHOTS keeps the pictures to look at.
TEST(CommunityWindow, ADozenPublishedLevelsFillTheStrip) {
    if (!HasDisplay()) GTEST_SKIP() << "needs the X display ./test.sh starts";
    char pattern[] = "/tmp/pushball-community-dozen-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    const fs::path folder = pattern;
    ServerProgram server(folder / "server");
    ASSERT_FALSE(server.Url().empty()) << "pushball-server did not start";

    // Catalogue levels stand in for the players' own: real boards, with their proven fewest moves.
    std::vector<LevelInfo> boards;
    {
        HeadlessPlatform reader(folder / "reader");
        boards.assign(World::Levels().begin() + 10, World::Levels().begin() + 22);
        World::Unload();
    }
    ASSERT_EQ(boards.size(), 12u);
    const char* makers[] = {"Ann", "Bartholomew", "Zoë", "Kai"};
    const char* titles[] = {"Sunday Stroll", "The Long Way Round the Lake", "Twins", "Über die Brücke",
                            "Knot", "Red Shift", "Crossing", "Blue Hour", "Tiny", "Zig-Zag Alley",
                            "Détour", "Last Light"};
    std::vector<ServerProgram::Player> players;
    for (int i = 0; i < 4; ++i) players.push_back(server.SignIn());
    for (int i = 0; i < 12; ++i) {
        const LevelInfo& level = boards[i];
        ASSERT_EQ(server.Publish(players[i % 4], level.checksum, LevelInfo::LevelToString(level.data), titles[i],
                                 level.moves, makers[i % 4]), 201) << titles[i];
        // The second level is the most played, the fifth next.
        for (int play = 0; play < (i == 1 ? 6 : i == 4 ? 3 : 0); ++play)
            ASSERT_EQ(server.CountPlay(players[(i + 1) % 4], level.checksum), 200);
        // One a second: the recent tab's order is the order of publishing.
        std::this_thread::sleep_for(1000ms);
    }

    fs::create_directories(folder / "game");
    std::vector<std::string> options = CatalogueOptions();
    options.insert(options.end(), {"--set", "community_server_url=" + server.Url()});
    GameWindow game(folder / "game", options);
    ASSERT_TRUE(game.ok());
    ASSERT_TRUE(game.FindWindow()) << "no window";
    ASSERT_TRUE(game.WaitForLog("Loading complete"));
    ASSERT_TRUE(game.WaitForSettledPixels(editor::CREATE_COLOUR, Orange)) << "no \"Levels\"";
    OpenCommunity(game);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(game.Logged("Community levels, recent: 12, first \"Last Light\" with 1 plays"));
    ASSERT_TRUE(game.WaitForSettledPixels(RECENT_TAB + TAB_EDGE, Dark)) << "the recent tab is not the selected one";
    EXPECT_TRUE(Light(game.At(POPULAR_TAB + TAB_EDGE)));
    // The pictures without the notice of the levels (it is the game's first start), and once the
    // preview has turned in.
    EXPECT_TRUE(game.WaitFor([&] { return !Green(game.At(NOTICE + Vec2{-150, 0})); }));
    std::this_thread::sleep_for(1500ms);
    game.Keep("community-dozen-recent.png");
    game.Tap(POPULAR_TAB);
    EXPECT_TRUE(game.WaitForLog("Community levels, popular: 12, first \"The Long Way Round the Lake\" with 7 plays"));
    ASSERT_TRUE(game.WaitForSettledPixels(POPULAR_TAB + TAB_EDGE, Dark)) << "the popular tab is not the selected one";
    EXPECT_TRUE(Light(game.At(RECENT_TAB + TAB_EDGE)));
    std::this_thread::sleep_for(1500ms);
    game.Keep("community-dozen-popular.png");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pb::test
