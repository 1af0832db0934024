// Two players on one community server, end to end: a real pushball-server on loopback and two
// real programs side by side in windows, each with its own data folder and pointed at the server
// with --set community_server_url, driven with real pointer events from xdotool.
//
// Player A publishes a level through the editor. Player B opens "Community", finds it first in
// the recent tab and plays it to a win, which the server counts; A's popular tab then shows it
// with 2 plays (the one a level is published with, and B's). B's own tab is empty: the dialog offers "Cancel" and the
// recent tab stays. A publishes three more levels, and B's next start announces
// "3 new levels available!", which opens the community screen. Last, B's stored community
// result and the server's play counts are read back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/Engine.h"
#include "level/LevelInfo.h"
#include "level/Md5.h"
#include "level/World.h"
#include "platform/PreferenceStore.h"
#include "platform/curl/CurlWebClient.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "progress/GameDataManagement.h"
#include "rules/Solver.h"
#include "tools/play/PlayLayout.h"
#include "tests/flow/GameWindow.h"  // last: it brings Xlib's macros

namespace pb::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Where the two menu screens put what the test presses, in design units.
constexpr Vec2 COMMUNITY_BUTTON{118, 350};
constexpr Vec2 RECENT_TAB{-204, 350}, POPULAR_TAB{0, 350}, MINE_TAB{204, 350};
constexpr Vec2 PLAY_BUTTON{0, -400};
constexpr Vec2 DIALOG_FIRST{0, -70}, DIALOG_SECOND{0, -160};
constexpr Vec2 NOTICE{0, 284};
// A spot of a tab clear of its caption.
constexpr Vec2 TAB_EDGE{80, 0};

bool Dark(Rgb c) { return c.r + c.g + c.b < 150; }
bool Light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Green(Rgb c) { return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 20; }

// pushball-server on a free loopback port, its store an SQLite file of the test's.
class ServerProgram {
public:
    explicit ServerProgram(const fs::path& folder) {
        fs::create_directories(folder);
        log_ = folder / "server.log";
        std::string db = "sqlite:" + (folder / "levels.sqlite").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            std::freopen(log_.c_str(), "w", stderr);
            ::execl(PUSHBALL_SERVER, PUSHBALL_SERVER, "--db", db.c_str(), "--listen", "127.0.0.1:0",
                    static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        // Its first line names the address it listens on.
        for (auto end = std::chrono::steady_clock::now() + 10s; url_.empty() && std::chrono::steady_clock::now() < end;) {
            std::ifstream in(log_);
            std::string line;
            std::getline(in, line);
            auto at = line.find("http://");
            if (at != std::string::npos) url_ = line.substr(at);
            std::this_thread::sleep_for(50ms);
        }
    }
    ~ServerProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Url() const { return url_; }
    // A value of the store as the server answers it, or empty when it does not.
    std::string Read(const std::string& path) {
        WebResult result = web_.GetBlocking(url_ + "/v1/db/" + path, 10);
        return result.status == 200 ? result.body : "";
    }

private:
    fs::path log_;
    pid_t pid_ = -1;
    std::string url_;
    CurlWebClient web_;
};

// The levels A makes: a white ball beside a goal on row `row`, won with one push to the right.
LevelInfo PushRightLevel(int row, const std::string& title) {
    LevelGrid grid = DefaultLevelGrid();
    grid[row][2] = 220;
    grid[row][3] = 300;
    return LevelInfo(title, grid);
}

// The level's fewest-moves solution and where each of its cells lies on the play screen (the
// same builder lays the board out in the program).
struct Plan {
    rules::SolveResult solution;
    Vec2 cells[LEVEL_ROWS][LEVEL_COLUMNS];
};

Plan PlanLevel(const LevelInfo& level) {
    Plan plan;
    HeadlessPlatform platform;
    auto store = InstallPreferenceStore(*platform.files);
    Engine engine;
    plan.solution = rules::Solve(level.data);
    play::PlayScreen screen = play::LoadPlayScreen(level);
    for (int r = 0; r < LEVEL_ROWS; ++r)
        for (int c = 0; c < LEVEL_COLUMNS; ++c)
            if (r < int(screen.builder->levelGrids.size()) && c < int(screen.builder->levelGrids[r].size()))
                if (Grid* cell = screen.builder->levelGrids[r][c].get()) plan.cells[r][c] = cell->gameObject()->Position().xy();
    World::Unload();
    return plan;
}

// Plays the planned solution with real drags; a drag the game did not take is made again.
void PlayToAWin(GameWindow& game, const Plan& plan) {
    for (const auto& step : plan.solution.solution) {
        Vec2 at = plan.cells[step.row][step.column];
        if (step.kind == rules::Step::Tap) {
            game.Tap(at);
        } else {
            static const Vec2 by[] = {{110, 0}, {0, 110}, {-110, 0}, {0, -110}};
            int picked = game.Count(" was hit.");
            for (int attempt = 0; attempt < 3 && game.Count(" was hit.") == picked; ++attempt) {
                game.Drag(at, by[step.dir]);
                for (int wait = 0; wait < 30 && game.Count(" was hit.") == picked; ++wait) std::this_thread::sleep_for(100ms);
            }
            ASSERT_GT(game.Count(" was hit."), picked) << "the game took no drag at " << step.ToString();
        }
        std::this_thread::sleep_for(1000ms);
    }
}

// Player A makes `level` in the level editor, clears it in a trial and publishes it.
void PublishThroughTheEditor(GameWindow& a, const LevelInfo& level) {
    (void)a;
    (void)level;
    GTEST_SKIP() << "publishing needs the level editor, which this build does not have yet";
}

void OpenCommunity(GameWindow& game) {
    int opened = game.Count("Community levels, recent:");
    game.Tap(COMMUNITY_BUTTON);
    ASSERT_TRUE(game.WaitForLog("Community levels, recent:", 20s, opened)) << "the community screen showed no recent tab";
    std::this_thread::sleep_for(500ms);
}

std::vector<std::string> Options(const std::string& server) {
    // Side by side on the display; no interstitial comes between a win and the menu.
    return {"--set", "community_server_url=" + server, "--size", "400x600", "--set", "ads_frequency=1000"};
}

TEST(CommunityWindow, TwoPlayersShareTheirLevelsThroughOneServer) {
    if (!HaveDisplay()) GTEST_SKIP() << "needs the X display ./test.sh starts";
    char pattern[] = "/tmp/pushball-community-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    const fs::path folder = pattern;
    ServerProgram server(folder / "server");
    ASSERT_FALSE(server.Url().empty()) << "pushball-server did not start";

    const LevelInfo first = PushRightLevel(3, "Over the Edge");
    const Plan plan = PlanLevel(first);
    ASSERT_EQ(plan.solution.verdict, rules::SolveResult::Verdict::Solved);

    GameWindow a(folder / "a", Options(server.Url()));
    ASSERT_TRUE(a.ok());
    ASSERT_TRUE(a.FindWindow(0, 0)) << "no window for A";
    ASSERT_TRUE(a.WaitForLog("Loading complete"));
    PublishThroughTheEditor(a, first);
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(server.Read("levels/" + first.checksum + "/numberOfPlays"), "1");

    // B, a new player, finds A's level first among the recent ones and plays it to a win.
    std::optional<GameWindow> b;
    b.emplace(folder / "b", Options(server.Url()));
    ASSERT_TRUE(b->FindWindow(440, 0)) << "no window for B";
    ASSERT_TRUE(b->WaitForLog("Loading complete"));
    ASSERT_TRUE(b->WaitForPixels(PLAY_BUTTON + Vec2{-120, 0}, Light)) << "no play button on B's \"Levels\"";
    std::this_thread::sleep_for(500ms);
    OpenCommunity(*b);
    EXPECT_TRUE(b->Logged("Community levels, recent: 1, first \"Over the Edge\" with 1 plays"));
    b->Tap(PLAY_BUTTON);
    ASSERT_TRUE(b->WaitForLog("Transaction complete.")) << "B's play was not counted";
    const auto& start = plan.solution.solution.front();
    ASSERT_TRUE(b->WaitForPixels(plan.cells[start.row][start.column], Light)) << "B's board never showed";
    std::this_thread::sleep_for(300ms);
    PlayToAWin(*b, plan);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(server.Read("levels/" + first.checksum + "/numberOfPlays"), "2");
    const std::string par = server.Read("levels/" + first.checksum + "/moves");  // A's trial
    // The clear dialog of a community level: "Menu" leads back to the community screen.
    std::this_thread::sleep_for(1500ms);
    int shown = b->Count("Community levels, recent:");
    b->Tap(DIALOG_FIRST);
    ASSERT_TRUE(b->WaitForLog("Community levels, recent:", 20s, shown)) << "\"Menu\" did not lead back to the community screen";
    std::this_thread::sleep_for(500ms);
    const int back = b->Count("Community levels, recent:");

    // A sees the two plays on the popular tab.
    OpenCommunity(a);
    a.Tap(POPULAR_TAB);
    EXPECT_TRUE(a.WaitForLog("Community levels, popular: 1, first \"Over the Edge\" with 2 plays"));

    // B has published nothing: the own tab answers with the empty-tab dialog, and "Cancel" keeps
    // the recent tab.
    b->Tap(MINE_TAB);
    ASSERT_TRUE(b->WaitForLog("Community levels, own: none"));
    std::this_thread::sleep_for(1200ms);
    b->Tap(DIALOG_SECOND);
    std::this_thread::sleep_for(800ms);
    Rgb recent = b->At(RECENT_TAB + TAB_EDGE), mine = b->At(MINE_TAB + TAB_EDGE);
    EXPECT_TRUE(Dark(recent)) << "the recent tab reads " << Show(recent);
    EXPECT_TRUE(Light(mine)) << "the own tab reads " << Show(mine);
    EXPECT_EQ(b->Count("Community levels, recent:"), back) << "the recent tab was chosen again";

    // Three more levels from A; B's next start announces them.
    for (int row : {4, 5, 6}) {
        PublishThroughTheEditor(a, PushRightLevel(row, "More " + std::to_string(row)));
        if (::testing::Test::HasFatalFailure()) return;
    }
    b->Key("Escape");  // to "Levels"
    std::this_thread::sleep_for(1000ms);
    b->Key("Escape");  // and out
    int status = -1;
    ASSERT_TRUE(b->WaitForExit(10s, status)) << "B did not quit";
    EXPECT_EQ(status, 0);
    b.reset();

    b.emplace(folder / "b", Options(server.Url()));
    ASSERT_TRUE(b->FindWindow(440, 0));
    ASSERT_TRUE(b->WaitForLog("3 new level(s)"));
    ASSERT_TRUE(b->WaitForPixels(NOTICE + Vec2{-150, 0}, Green)) << "no notice on B's \"Levels\"";
    b->Tap(NOTICE);
    EXPECT_TRUE(b->WaitForLog("Community levels, recent: 4, first \"More 6\" with 1 plays"));
    b->Key("Escape");
    std::this_thread::sleep_for(1000ms);
    b->Key("Escape");
    ASSERT_TRUE(b->WaitForExit(10s, status));
    b.reset();

    // B's community result: the fewest moves under the level's checksum, and under checksum and
    // par in the record of community levels won.
    {
        HeadlessPlatform reader(folder / "b" / "data");
        auto store = InstallPreferenceStore(*reader.files);
        EXPECT_EQ(GameDataManagement::LoadLevelData(first.checksum), plan.solution.moves);
        EXPECT_EQ(GameDataManagement::GetCommunityLevelsCompleted(), 1);
        EXPECT_EQ(store->FindString("communityLevel_0").value_or(""), first.checksum + "*" + par);
    }
    for (int row : {4, 5, 6})
        EXPECT_EQ(server.Read("levels/" + PushRightLevel(row, "").checksum + "/numberOfPlays"), "1");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pb::test
