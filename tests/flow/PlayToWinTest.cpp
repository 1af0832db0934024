// A new player's first level, end to end: the real program in a window, driven with real
// pointer events from xdotool. It opens on the splash, goes to "Levels", plays the first
// catalogue level to a win with drags on the balls, and must show the level-clear dialog with
// the gem, store the result, pass an advert on the way back to "Levels", show the result on
// the strip's marks, and quit on the back key. The map's flow the same way: from
// "01 Start Screen" the ball pushed into its goal opens the first level on "Semi Gameplay",
// whose win shows the gold balls and leads to the level map, where the level's star has
// popped in and a drag turns to the second page.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/Engine.h"
#include "level/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "progress/GameDataManagement.h"
#include "tools/play/PlayLayout.h"
#include "rules/Solver.h"

// Last: Xlib defines macros (None, Status, ...) that clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace pb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        ::pclose(p);
    }
    return out;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The program, its window and what it logged.
class Game {
public:
    // `screen`: the first screen, when not the splash's.
    explicit Game(const fs::path& folder, const char* screen = nullptr) : log_(folder / "log.txt") {
        pid_ = ::fork();
        if (pid_ == 0) {
            std::freopen(log_.c_str(), "w", stderr);
            std::freopen((folder / "out.txt").c_str(), "w", stdout);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::string data = (folder / "data").string();
            // The shipped catalogue, as the test plans it: the online refresh goes to a closed port
            // and changes nothing.
            if (screen)
                ::execl(PUSHBALL_PROGRAM, PUSHBALL_PROGRAM, "--resources", PUSHBALL_SHARE_DIR, "--data-dir", data.c_str(),
                        "--set", "ads_frequency=1", "--set", "levels_feed_url=http://127.0.0.1:9/feed", "--screen", screen,
                        static_cast<char*>(nullptr));
            else
                ::execl(PUSHBALL_PROGRAM, PUSHBALL_PROGRAM, "--resources", PUSHBALL_SHARE_DIR, "--data-dir", data.c_str(),
                        "--set", "ads_frequency=1", "--set", "levels_feed_url=http://127.0.0.1:9/feed",
                        static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        display_ = XOpenDisplay(nullptr);
    }
    ~Game() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (display_) XCloseDisplay(display_);
    }

    bool FindWindow() {
        std::string id = Shell("timeout 20 xdotool search --sync --onlyvisible --pid " + std::to_string(pid_) + " 2>/dev/null");
        if (id.empty()) return false;
        window_ = std::stoul(id);
        // Whole on the screen, so every pixel can be read and every point reached.
        Shell("xdotool windowmove --sync " + std::to_string(window_) + " 0 0");
        std::string geometry = Shell("xdotool getwindowgeometry --shell " + std::to_string(window_));
        std::istringstream shell(geometry);
        for (std::string line; std::getline(shell, line);) {
            if (line.rfind("X=", 0) == 0) x_ = std::stoi(line.substr(2));
            if (line.rfind("Y=", 0) == 0) y_ = std::stoi(line.substr(2));
            if (line.rfind("WIDTH=", 0) == 0) width_ = std::stoi(line.substr(6));
            if (line.rfind("HEIGHT=", 0) == 0) height_ = std::stoi(line.substr(7));
        }
        return width_ > 0 && height_ > 0;
    }
    // Design units (origin at the centre, y up) to the window's pixels: the design fits the
    // window with its aspect kept.
    float Scale() const { return std::min(width_ / 640.f, height_ / 960.f); }
    int PixelX(float x) const { return int(width_ / 2.f + x * Scale()); }
    int PixelY(float y) const { return int(height_ / 2.f - y * Scale()); }

    void Pointer(const std::string& actions) { Shell("xdotool " + actions); }
    void Tap(Vec2 at) {
        Pointer(Move(at) + " mousedown 1 sleep 0.08 mouseup 1");
        std::this_thread::sleep_for(250ms);
    }
    // Slow enough that a busy machine still sees the press, the travel and the release in
    // frames of their own.
    void Drag(Vec2 from, Vec2 by) {
        std::string steps = Move(from) + " sleep 0.1 mousedown 1 sleep 0.15";
        for (int i = 1; i <= 8; ++i) steps += " " + Move(from + by * (i / 8.f)) + " sleep 0.05";
        Pointer(steps + " sleep 0.15 mouseup 1");
    }
    // Polls what the window shows until it looks as expected.
    bool WaitForPixels(Vec2 at, bool (*looks)(Rgb), std::chrono::seconds limit = 15s) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            if (looks(At(at, 2))) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
    void Key(const char* key) { Shell("xdotool windowfocus --sync " + std::to_string(window_) + " key " + key); }

    bool Logged(const std::string& text) const { return Count(text) > 0; }
    int Count(const std::string& text) const {
        std::ifstream in(log_);
        std::stringstream all;
        all << in.rdbuf();
        std::string log = all.str();
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    bool WaitForLog(const std::string& text, std::chrono::seconds limit = 20s) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            if (Logged(text)) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
    // The mean colour of a small square of the window, as the screen shows it now.
    Rgb At(Vec2 design, int radius = 3) {
        Rgb sum;
        int n = 0;
        XImage* image = XGetImage(display_, window_, PixelX(design.x) - radius, PixelY(design.y) - radius, 2 * radius + 1,
                                  2 * radius + 1, AllPlanes, ZPixmap);
        if (!image) return sum;
        for (int y = 0; y <= 2 * radius; ++y)
            for (int x = 0; x <= 2 * radius; ++x) {
                unsigned long p = XGetPixel(image, x, y);
                sum.r += (p >> 16) & 0xff;
                sum.g += (p >> 8) & 0xff;
                sum.b += p & 0xff;
                ++n;
            }
        XDestroyImage(image);
        return {sum.r / n, sum.g / n, sum.b / n};
    }
    bool WaitForExit(std::chrono::seconds limit, int& status) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            int s = 0;
            if (::waitpid(pid_, &s, WNOHANG) == pid_) {
                exited_ = true;
                status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
                return true;
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
    bool ok() const { return pid_ > 0 && display_; }

private:
    std::string Move(Vec2 at) const {
        return "mousemove --window " + std::to_string(window_) + " " + std::to_string(PixelX(at.x)) + " " +
               std::to_string(PixelY(at.y));
    }
    fs::path log_;
    pid_t pid_ = -1;
    bool exited_ = false;
    Display* display_ = nullptr;
    unsigned long window_ = 0;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

// The gem and the earned challenge mark: blue-green, little red. The gold: warm, little blue.
bool Light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Cyan(Rgb c) { return c.b > 140 && c.g > 110 && c.r < 110 && c.g > c.r + 60; }
bool Gold(Rgb c) { return c.r > 200 && c.g > 140 && c.b < 120; }
std::string Show(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

// The first catalogue level, its fewest-moves solution, and where each of its cells lies on the
// play screen (the same builder lays the board out in the program).
struct FirstLevel {
    LevelInfo level;
    rules::SolveResult solution;
    Vec2 cells[LEVEL_ROWS][LEVEL_COLUMNS];
};

FirstLevel PlanFirstLevel(const std::string& screenName = ScreenNames::GAMEPLAY) {
    FirstLevel plan;
    HeadlessPlatform platform;
    auto store = InstallPreferenceStore(*platform.files);
    Engine engine;
    plan.level = World::Levels().at(0);
    plan.solution = rules::Solve(plan.level.data);
    play::PlayScreen screen = play::LoadPlayScreen(plan.level, screenName);
    for (int r = 0; r < LEVEL_ROWS; ++r)
        for (int c = 0; c < LEVEL_COLUMNS; ++c)
            if (r < int(screen.builder->levelGrids.size()) && c < int(screen.builder->levelGrids[r].size()))
                if (Grid* cell = screen.builder->levelGrids[r][c].get()) plan.cells[r][c] = cell->gameObject()->Position().xy();
    World::Unload();
    return plan;
}

// Plays the planned solution with taps and drags on the balls.
void PlayTheSolution(Game& game, const FirstLevel& plan) {
    for (const auto& step : plan.solution.solution) {
        Vec2 at = plan.cells[step.row][step.column];
        if (step.kind == rules::Step::Tap) {
            game.Tap(at);
        } else {
            // A busy machine may miss a drag: the game says which ball it picked, so a drag it
            // did not take is made again.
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

TEST(PlayToWin, FirstCatalogueLevelFromTheStartScreenToItsResultAndBack) {
    if (!std::getenv("DISPLAY") || Shell("command -v xdotool").empty()) GTEST_SKIP() << "needs the X display ./test.sh starts";
    FirstLevel plan = PlanFirstLevel();
    ASSERT_EQ(plan.solution.verdict, rules::SolveResult::Verdict::Solved);
    ASSERT_GT(plan.level.moves, 0);

    char pattern[] = "/tmp/pushball-flow-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    fs::path folder = pattern;
    {
        Game game(folder);
        ASSERT_TRUE(game.ok());
        ASSERT_TRUE(game.FindWindow()) << "no window";
        ASSERT_TRUE(game.WaitForLog("Loading complete")) << "the splash never opened \"Levels\"";
        ASSERT_TRUE(game.WaitForPixels({-120, -400}, Light)) << "no play button on \"Levels\"";
        std::this_thread::sleep_for(500ms);
        // The start screen: the first tile is selected and the play button is under the strip.
        game.Tap({0, -400});
        ASSERT_TRUE(game.WaitForLog("INCREMENT THE NUMBER OF PLAYS HERE")) << "play did not open \"02 Gameplay\"";
        // The board shows once the cover has cleared: the first ball's white.
        const auto& first = plan.solution.solution.front();
        ASSERT_TRUE(game.WaitForPixels(plan.cells[first.row][first.column], Light)) << "the board never showed";
        std::this_thread::sleep_for(300ms);

        PlayTheSolution(game, plan);
        if (HasFatalFailure()) return;
        // The level-clear dialog: won in the best move count, so the gem, over a dimmed board.
        game.WaitForPixels({0, 110}, Cyan);
        std::this_thread::sleep_for(1000ms);
        Rgb icon = game.At({0, 110}, 4);
        ASSERT_TRUE(Cyan(icon)) << "the dialog's icon reads " << Show(icon);
        Rgb corner = game.At({-300, 0});
        EXPECT_LT(corner.r + corner.g + corner.b, 150) << "the board is not dimmed: " << Show(corner);

        // Menu: an advert of our own first, closed once it can be, then "Levels".
        game.Tap({0, -70});
        ASSERT_TRUE(game.WaitForLog("Advert started: video"));
        std::this_thread::sleep_for(3500ms);  // the close button comes after 3 s
        game.Tap({320 - 56, 480 - 56});
        EXPECT_TRUE(game.WaitForLog("Advert video skipped"));
        game.WaitForPixels({-17, -215}, Gold);
        std::this_thread::sleep_for(500ms);
        // The first tile's two marks now show the result: gold for the win, cyan for par.
        Rgb normal = game.At({-17, -215}, 2), challenge = game.At({17, -215}, 2);
        EXPECT_TRUE(Gold(normal)) << "the normal mark reads " << Show(normal);
        EXPECT_TRUE(Cyan(challenge)) << "the challenge mark reads " << Show(challenge);

        game.Key("Escape");
        int status = -1;
        ASSERT_TRUE(game.WaitForExit(10s, status)) << "the back key did not quit from \"Levels\"";
        EXPECT_EQ(status, 0);
    }

    // The stored result: the fewest moves of the win, under the level's checksum.
    {
        HeadlessPlatform reader(folder / "data");
        auto store = InstallPreferenceStore(*reader.files);
        EXPECT_EQ(GameDataManagement::LoadLevelData(plan.level.checksum), plan.solution.moves);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pb

namespace pb {
namespace {

TEST(PlayToWin, TheMapsFlowFromTheStartScreenBallToTheMapsSecondPage) {
    if (!std::getenv("DISPLAY") || Shell("command -v xdotool").empty()) GTEST_SKIP() << "needs the X display ./test.sh starts";
    FirstLevel plan = PlanFirstLevel(ScreenNames::SEMI_GAMEPLAY);
    ASSERT_EQ(plan.solution.verdict, rules::SolveResult::Verdict::Solved);

    char pattern[] = "/tmp/pushball-map-flow-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    fs::path folder = pattern;
    {
        Game game(folder, "01 Start Screen");
        ASSERT_TRUE(game.ok());
        ASSERT_TRUE(game.FindWindow()) << "no window";
        // The ball rests left of the goal; the screen shows the two cells twice their size.
        const Vec2 ball{-80, 0};
        ASSERT_TRUE(game.WaitForPixels(ball, Light)) << "no ball on \"01 Start Screen\"";
        std::this_thread::sleep_for(500ms);
        int plays = game.Count("INCREMENT THE NUMBER OF PLAYS HERE");
        for (int attempt = 0; attempt < 3 && !game.Logged("White Ball was hit."); ++attempt) {
            game.Drag(ball, {120, 0});
            std::this_thread::sleep_for(500ms);
        }
        ASSERT_TRUE(game.WaitForLog("INCREMENT THE NUMBER OF PLAYS HERE")) << "the ball did not open the first level";
        EXPECT_GT(game.Count("INCREMENT THE NUMBER OF PLAYS HERE"), plays);
        const auto& first = plan.solution.solution.front();
        ASSERT_TRUE(game.WaitForPixels(plan.cells[first.row][first.column], Light)) << "the board never showed";
        std::this_thread::sleep_for(300ms);
        PlayTheSolution(game, plan);
        if (HasFatalFailure()) return;

        // The completion popup: won in the best count, so all three gold balls.
        ASSERT_TRUE(game.WaitForLog("Saved Level (0) score: 20000"));
        for (Vec2 at : {Vec2{-140, 108}, Vec2{0, 128}, Vec2{140, 108}})
            EXPECT_TRUE(game.WaitForPixels(at, Gold, 10s)) << "no gold ball at " << at.x << " reads " << Show(game.At(at));
        std::this_thread::sleep_for(1500ms);
        game.Tap({-118, -128});  // the map
        // On the map the first box's first star has popped in, gold. The first box is the top
        // left one, 2 boxes of 116 left of the centre and 2 rows of 128 up from the page's centre
        // 18 below the screen's; its first star is 25 left and 30 down of its centre.
        const Vec2 firstBox{-232, 2 * 128 - 18};
        const Vec2 firstStar = firstBox + Vec2{-25, -30};
        EXPECT_TRUE(game.WaitForPixels(firstStar, Gold)) << "the first box's star reads " << Show(game.At(firstStar));
        std::this_thread::sleep_for(1500ms);
        // A drag turns to the second page; its first box opens level 26.
        game.Drag({0, 120}, {-240, 0});
        std::this_thread::sleep_for(1500ms);
        game.Tap(firstBox);
        EXPECT_TRUE(game.WaitForLog("Load level 25")) << "the second page's first box was not there";
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pb
