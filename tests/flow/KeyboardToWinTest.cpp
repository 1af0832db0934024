// The first catalogue level on the keyboard alone, end to end: the real program in a window,
// given real key events by xdotool and never the pointer. Shift+Tab puts the focus ring on the
// play button of "Levels" (the second button from the end) and Enter plays; on the board an arrow shows the cursor, and Shift
// with an arrow pushes the ball under it, following the level's fewest-moves solution. The
// level-clear dialog must show the gem, the result must be stored, and Tab and Enter must
// reach the dialog's retry.
#include <gtest/gtest.h>

#include "progress/GameDataManagement.h"
#include "rules/Rules.h"
#include "tests/support/LevelPlan.h"
// Last: it brings Xlib, whose macros clash with names in other headers.
#include "tests/support/GameWindow.h"

namespace pb::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The keys of one push per step, when the solution only ever pushes the ball the cursor is
// on: the first ball that can be moved, and after each push wherever that ball came to rest.
// Empty when the solution needs more than that (another ball, a tap).
std::vector<std::string> PushKeys(const LevelPlan& plan) {
    rules::BoardLayout layout(plan.level.data);
    rules::Rules rules(layout);
    rules::Position state = rules::Position::Start(layout);
    rules.Settle(state);
    int held = rules::NO_BALL;
    for (int cell = 0; cell < rules::CELLS && held == rules::NO_BALL; ++cell) {
        int ball = rules.BallAt(state, cell);
        if (ball != rules::NO_BALL && layout.Balls()[ball].colour != rules::BallColour::Black) held = ball;
    }
    static const char* const ARROWS[] = {"Right", "Up", "Left", "Down"};
    std::vector<std::string> keys;
    for (const rules::Step& step : plan.solution.solution) {
        if (step.kind != rules::Step::Move || held == rules::NO_BALL) return {};
        if (state.ballCell[held] != rules::BoardLayout::CellAt(step.row, step.column)) return {};
        if (rules.Apply(state, held, step.dir) != rules::MoveResult::Settled) return {};
        keys.push_back(std::string("shift+") + ARROWS[int(step.dir)]);
    }
    return keys;
}

TEST(KeyboardToWin, FirstCatalogueLevelFromTheStartScreenToItsDialogWithKeysAlone) {
    if (!HasDisplay()) GTEST_SKIP() << "needs the X display ./test.sh starts";
    LevelPlan plan = PlanLevel();
    ASSERT_EQ(plan.solution.verdict, rules::SolveResult::Verdict::Solved);
    std::vector<std::string> keys = PushKeys(plan);
    int balls = rules::BoardLayout(plan.level.data).BallCount();
    ASSERT_EQ(int(keys.size()), plan.solution.moves) << "the first level asks for more than one ball's pushes";

    char pattern[] = "/tmp/pushball-keys-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    fs::path folder = pattern;
    {
        GameWindow game(folder, CatalogueOptions());
        ASSERT_TRUE(game.ok());
        ASSERT_TRUE(game.FindWindow()) << "no window";
        ASSERT_TRUE(game.WaitForLog("Loading complete")) << "the splash never opened \"Levels\"";
        ASSERT_TRUE(game.WaitForPixels({-120, -400}, Light)) << "no play button on \"Levels\"";
        ASSERT_TRUE(game.WaitForLog("Advert placement ready: banner"));
        std::this_thread::sleep_for(500ms);

        // Backwards from no focus: the last button, the map's, then play beside it. The gold ring
        // stands round it.
        game.Key("shift+Tab");
        std::this_thread::sleep_for(200ms);
        game.Key("shift+Tab");
        EXPECT_TRUE(game.WaitForPixels({-163, -400}, Gold, 5s)) << "no focus ring round the play button: "
                                                                 << Show(game.At({-163, -400}, 1));
        game.Key("Return");
        ASSERT_TRUE(game.WaitForLog("INCREMENT THE NUMBER OF PLAYS HERE")) << "Enter did not open \"02 Gameplay\"";
        const auto& first = plan.solution.solution.front();
        ASSERT_TRUE(game.WaitForPixels(plan.cells[first.row][first.column], Light)) << "the board never showed";
        std::this_thread::sleep_for(1500ms);  // the fade, and the top bar moving under the banner

        game.Key("Right");  // shows the cursor on the ball
        std::this_thread::sleep_for(300ms);
        int moves = 0;
        for (const std::string& push : keys) {
            game.Key(push.c_str());
            // Each move saves the board for undo, with a line of the balls and the boards saved.
            ++moves;
            std::string saved = "\n" + std::to_string(balls) + ":" + std::to_string(moves) + "\n";
            ASSERT_TRUE(game.WaitForLog(saved, 10s)) << "the game took no " << push;
            std::this_thread::sleep_for(1000ms);
        }

        // The level-clear dialog: won in the best move count, so the gem.
        ASSERT_TRUE(game.WaitForPixels({0, 110}, Cyan)) << "no gem: " << Show(game.At({0, 110}, 4));
        std::this_thread::sleep_for(1000ms);
        // Tab reaches the dialog's buttons (menu, retry, next, from the top); retry plays again.
        game.Key("Tab");
        std::this_thread::sleep_for(200ms);
        game.Key("Tab");
        std::this_thread::sleep_for(200ms);
        game.Key("Return");
        bool replayed = false;
        for (int wait = 0; wait < 100 && !replayed; ++wait) {
            replayed = game.Count("INCREMENT THE NUMBER OF PLAYS HERE") >= 2;
            std::this_thread::sleep_for(100ms);
        }
        EXPECT_TRUE(replayed) << "Enter on the dialog's second button did not replay the level";
    }

    {
        HeadlessPlatform reader(folder / "data");
        auto store = InstallPreferenceStore(*reader.files);
        EXPECT_EQ(GameDataManagement::LoadLevelData(plan.level.checksum), plan.solution.moves);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pb::test
