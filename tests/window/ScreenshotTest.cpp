// Starts the real program in a window, lets it write a screenshot, and checks what the player
// would see at known places of the showcase screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ShowcaseLayout.h"
#include "tests/support/ReadFile.h"
#include "tests/support/Screenshot.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
using test::Rgb;
using test::Screenshot;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "pushball-window-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// Runs the program; returns its exit status.
int RunProgram(const std::string& arguments, const fs::path& log) {
    // Under ./test.sh DISPLAY names our Xvfb; without one, SDL draws offscreen.
    std::string env = std::getenv("DISPLAY") ? "" : "SDL_VIDEODRIVER=offscreen ";
    std::string command = env + "SDL_AUDIODRIVER=dummy " + Quote(PUSHBALL_PROGRAM) + " --resources " +
                          Quote(PUSHBALL_SHARE_DIR) + " " + arguments + " >" + Quote(log) + " 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ExpectBall(const Screenshot& shot, int row, int column, const char* what, bool (*looks)(Rgb)) {
    // Low on the left: the body colour, clear of the symbol, the highlight and the rim light.
    Vec2 at = showcase::CellWorld(row, column) + Vec2{-18, -6};
    Rgb c = shot.AtWorld(at);
    EXPECT_TRUE(looks(c)) << what << " at cell " << row << "," << column << " reads " << c.r << "," << c.g << "," << c.b;
}

struct Case {
    int width, height;
};

class ShowcaseScreenshot : public ::testing::TestWithParam<Case> {};

TEST_P(ShowcaseScreenshot, ShowsEveryPieceWhereTheLayoutPutsIt) {
    TempFolder temp;
    fs::path shotFile = temp.path / "shot.png";
    Case c = GetParam();
    int status = RunProgram("--data-dir " + Quote(temp.path / "data") + " --size " + std::to_string(c.width) + "x" +
                                std::to_string(c.height) + " --screen Showcase --frames 20 --screenshot " + Quote(shotFile),
                            temp.path / "log.txt");
    ASSERT_EQ(status, 0) << "see the program's log";
    Screenshot shot(shotFile);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.width(), c.width);
    EXPECT_EQ(shot.height(), c.height);
    // Gradients, anti-aliased edges and text give thousands of colours; a blank or flat
    // frame gives a handful.
    EXPECT_GT(shot.DistinctColours(), 2000u);

    ExpectBall(shot, 0, 0, "white ball", [](Rgb c) { return c.r > 190 && c.g > 190 && c.b > 200; });
    ExpectBall(shot, 0, 1, "black ball", [](Rgb c) { return c.r < 70 && c.g < 70 && c.b < 90; });
    ExpectBall(shot, 0, 2, "red ball", [](Rgb c) { return c.r > 170 && c.g < 90 && c.b < 100; });
    ExpectBall(shot, 1, 1, "blue ball", [](Rgb c) { return c.b > 170 && c.r < 90 && c.g < 160; });

    // The gap on the board shows the deep blue background.
    Rgb gap = shot.AtWorld(showcase::CellWorld(0, 6));
    EXPECT_TRUE(gap.b > 80 && gap.b > gap.r + 40 && gap.b > gap.g + 20) << gap.r << "," << gap.g << "," << gap.b;
    // An empty goal glows mint; an empty hole is a pale blue-grey recess in the light floor.
    Rgb goal = shot.AtWorld(showcase::CellWorld(0, 7) + Vec2{0, -14});
    EXPECT_TRUE(goal.g > 100 && goal.g > goal.r + 40) << goal.r << "," << goal.g << "," << goal.b;
    Rgb hole = shot.AtWorld(showcase::CellWorld(1, 0));
    EXPECT_TRUE(hole.b > 170 && hole.r > 120 && hole.b >= hole.r) << hole.r << "," << hole.g << "," << hole.b;
    Rgb floor = shot.AtWorld(showcase::CellWorld(1, 0) + Vec2{30, 0});
    EXPECT_TRUE(floor.r > 200 && floor.g > 210 && floor.b > 230) << floor.r << "," << floor.g << "," << floor.b;
    // The panel is light; the top corner of the window is the background's blue.
    Rgb panel = shot.AtWorld(showcase::PANEL_CENTRE + Vec2{-280, 0});
    EXPECT_TRUE(panel.r > 200 && panel.g > 210 && panel.b > 230) << panel.r << "," << panel.g << "," << panel.b;
    Rgb corner = shot.At(4, 4);
    EXPECT_TRUE(corner.b > 100 && corner.b > corner.r + 50) << corner.r << "," << corner.g << "," << corner.b;
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ShowcaseScreenshot,
                         ::testing::Values(Case{640, 960}, Case{1080, 1920}, Case{900, 900}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(DialogScreenshot, WrapsAlignsAndFallsBackAsLaidOut) {
    namespace d = showcase::dialog;
    TempFolder temp;
    fs::path shotFile = temp.path / "dialog.png";
    ASSERT_EQ(RunProgram("--data-dir " + Quote(temp.path / "data") + " --screen 'Showcase Dialog' --frames 20 --screenshot " +
                             Quote(shotFile),
                         temp.path / "log.txt"),
              0);
    Screenshot shot(shotFile);
    ASSERT_TRUE(shot.ok());
    // The wrapped message starts at the left of its box and takes several lines in it.
    auto message = shot.InkIn(d::MESSAGE_CENTRE, {d::MESSAGE_BOX.x + 40, d::MESSAGE_BOX.y + 40}, 300);
    EXPECT_NEAR(message.left, d::MESSAGE_CENTRE.x - d::MESSAGE_BOX.x / 2, 10);
    EXPECT_LE(message.right, d::MESSAGE_CENTRE.x + d::MESSAGE_BOX.x / 2 + 2);
    EXPECT_EQ(message.lines, 3);
    // The hint ends at the right of the same width.
    auto hint = shot.InkIn({0, d::HINT_Y}, {d::MESSAGE_BOX.x + 40, 30}, 500);
    EXPECT_NEAR(hint.right, d::MESSAGE_BOX.x / 2, 10);
    EXPECT_GT(hint.left, 0);
    EXPECT_EQ(hint.lines, 1);
    // The popup itself is light; the screen round it is dimmed deep blue.
    Rgb panel = shot.AtWorld({d::PANEL_CENTRE.x - 250, d::PANEL_CENTRE.y});
    EXPECT_GT(panel.r + panel.g + panel.b, 650);
    Rgb dimmed = shot.At(4, shot.height() / 2);
    EXPECT_TRUE(dimmed.b > dimmed.r + 20 && dimmed.r + dimmed.g + dimmed.b < 300) << dimmed.r << "," << dimmed.g << "," << dimmed.b;
}

TEST(Program, RefusesAnUnknownScreenAndBadOptions) {
    TempFolder temp;
    EXPECT_EQ(RunProgram("--data-dir " + Quote(temp.path) + " --frames 1 --screen 'No Such Screen'", temp.path / "a.txt"), 2);
    EXPECT_EQ(RunProgram("--frames", temp.path / "b.txt"), 2);
    EXPECT_EQ(RunProgram("--screenshot x.png", temp.path / "c.txt"), 2);
}

// The program as a player starts it: the splash hands over to "Levels", and a level plays on
// "02 Gameplay", for 600 frames in all. In the sanitizer build a memory or undefined-behaviour
// report would end the program with a failing status.
TEST(Program, RunsTheSplashLevelsAndGameplayScreens) {
    TempFolder temp;
    std::string data = "--data-dir " + Quote(temp.path / "data");
    ASSERT_EQ(RunProgram(data + " --frames 400", temp.path / "start.txt"), 0) << test::ReadFile(temp.path / "start.txt");
    std::string usage = test::ReadFile(temp.path / "data" / "usage.jsonl");
    EXPECT_NE(usage.find("\"event\":\"levels\""), std::string::npos) << "the splash opened \"Levels\"";
    ASSERT_EQ(RunProgram(data + " --screen '02 Gameplay' --frames 200", temp.path / "play.txt"), 0)
        << test::ReadFile(temp.path / "play.txt");
    usage = test::ReadFile(temp.path / "data" / "usage.jsonl");
    EXPECT_NE(usage.find("\"event\":\"level_start\""), std::string::npos) << "a level started on \"02 Gameplay\"";
}

}  // namespace
}  // namespace pb
