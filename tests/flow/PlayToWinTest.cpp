// A new player's first level, end to end: the real program in a window, driven with real
// pointer events from xdotool. It opens on the splash, goes to "Levels", plays the first
// catalogue level to a win with drags on the balls, and must show the level-clear dialog with
// the gem, store the result, pass an advert on the way back to "Levels", show the result on
// the strip's marks, and quit on the back key. The map's flow the same way: from
// "01 Start Screen" the ball pushed into its goal opens the first level on "Semi Gameplay",
// whose win shows the gold balls and leads to the level map, where the level's star has
// popped in and a drag turns to the second page.
#include <gtest/gtest.h>

#include "progress/GameDataManagement.h"
// Last: it brings Xlib, whose macros clash with names in other headers.
#include "tests/support/PlayTheSolution.h"

namespace pb::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(PlayToWin, FirstCatalogueLevelFromTheStartScreenToItsResultAndBack) {
    if (!HasDisplay()) GTEST_SKIP() << "needs the X display ./test.sh starts";
    LevelPlan plan = PlanLevel();
    ASSERT_EQ(plan.solution.verdict, rules::SolveResult::Verdict::Solved);
    ASSERT_GT(plan.level.moves, 0);

    char pattern[] = "/tmp/pushball-flow-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    fs::path folder = pattern;
    {
        GameWindow game(folder, CatalogueOptions());
        ASSERT_TRUE(game.ok());
        ASSERT_TRUE(game.FindWindow()) << "no window";
        ASSERT_TRUE(game.WaitForLog("Loading complete")) << "the splash never opened \"Levels\"";
        ASSERT_TRUE(game.WaitForPixels({-120, -400}, Light)) << "no play button on \"Levels\"";
        // The play screen is planned with the banner: it is ready before the level is chosen.
        ASSERT_TRUE(game.WaitForLog("Advert placement ready: banner"));
        std::this_thread::sleep_for(500ms);
        // The start screen: the first tile is selected and the play button is under the strip.
        game.Tap({0, -400});
        ASSERT_TRUE(game.WaitForLog("INCREMENT THE NUMBER OF PLAYS HERE")) << "play did not open \"02 Gameplay\"";
        // The board shows once the cover has cleared: the first ball's white.
        const auto& first = plan.solution.solution.front();
        ASSERT_TRUE(game.WaitForPixels(plan.cells[first.row][first.column], Light)) << "the board never showed";
        std::this_thread::sleep_for(1500ms);  // the top bar moves under the banner; the board stays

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

TEST(PlayToWin, TheMapsFlowFromTheStartScreenBallToTheMapsSecondPage) {
    if (!HasDisplay()) GTEST_SKIP() << "needs the X display ./test.sh starts";
    LevelPlan plan = PlanLevel(ScreenNames::SEMI_GAMEPLAY);
    ASSERT_EQ(plan.solution.verdict, rules::SolveResult::Verdict::Solved);

    char pattern[] = "/tmp/pushball-map-flow-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    fs::path folder = pattern;
    {
        GameWindow game(folder, CatalogueOptions("01 Start Screen"));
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
}  // namespace pb::test
