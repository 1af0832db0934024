// The board as the view of the rules: random boards of every cell kind, all four ball colours,
// twins (pairs and odd threes), balls built on directional cells and on gaps, closed loops of
// directional cells; random drags, taps, undos and black-ball destructions played on the real
// play screen on the headless engine, with real pointer input and the space bar. After every
// step, once the board is at rest, what the screen shows must be the rules' state, worked out
// here on the rules alone: every ball's picture rests on the centre of the cell the rules give
// it (and belongs to that cell), every arrow points the rules' way, and the controller's move
// count and win are the rules'.
//
// Each test case runs one block of seeds, so CTest spreads the blocks over the cores.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/BallScript.h"
#include "board/DirectionalGrid.h"
#include "board/LevelBuilder.h"
#include "level/LevelInfo.h"
#include "platform/Log.h"
#include "play/BlackBallDestroyer.h"
#include "play/GameController.h"
#include "play/UndoManager.h"
#include "rules/Rules.h"
#include "tools/design/Replay.h"
#include "tools/play/LevelPlayer.h"
#include "tools/play/PlayLayout.h"
#include "tools/play/PlayMove.h"

namespace pb::rules {
namespace {

constexpr int BLOCKS = 40;
constexpr int BOARDS_PER_BLOCK = 250;  // 10,000 boards in all
constexpr int MAX_STEPS = 5;

struct Step {
    enum Kind { Drag, Tap, Undo, Destroy } kind = Drag;
    int row = 0, col = 0;
    Dir dir = Right;
    std::string Text() const {
        std::string where = std::to_string(row) + "," + std::to_string(col);
        switch (kind) {
            case Tap: return "tap:" + where;
            case Undo: return "undo";
            case Destroy: return "destroy:" + where;
            default: return where + ":" + DirName(dir);
        }
    }
};

// A board drawn at random: a random shape, cells of every kind, balls of every colour.
CellGrid RandomBoard(std::mt19937& rng) {
    auto chance = [&](int percent) { return int(rng() % 100) < percent; };
    CellGrid grid;
    for (auto& row : grid) row.fill(110);
    int rows = 2 + int(rng() % 5), cols = 2 + int(rng() % 5);
    int top = int(rng() % (9 - rows)), left = int(rng() % (9 - cols));
    for (int r = top; r < top + rows; ++r) {
        for (int c = left; c < left + cols; ++c) {
            // Now and then a hundreds digit that names no cell kind at all: no cell either.
            int kind = chance(12) ? 1 : chance(2) ? 6 + int(rng() % 4) : chance(45) ? 2 : chance(30) ? 3 : chance(55) ? 4 : 5;
            int ball = chance(55) ? 1 : 2 + int(rng() % 4);
            // Units digit: a direction, a pair symbol, and now and then a symbol with no picture.
            int units = chance(5) ? 4 + int(rng() % 6) : int(rng() % 4);
            // Symbols drawn from a small set so that twins, and odd threes, are common.
            if (ball >= 4 && kind < 4) units = int(rng() % 2);
            grid[r][c] = kind * 100 + ball * 10 + units;
        }
    }
    if (chance(25) && rows >= 2 && cols >= 2) {
        // A closed loop of four directional cells pointing round, with or without a ball.
        int r = top + int(rng() % (rows - 1)), c = left + int(rng() % (cols - 1));
        int kind = chance(50) ? 400 : 500;
        grid[r][c] = kind + 10 * (chance(50) ? 2 : 1) + 0;          // right
        grid[r][c + 1] = kind + 10 + 3;                             // down
        grid[r + 1][c + 1] = kind + 10 * (chance(30) ? 2 : 1) + 2;  // left
        grid[r + 1][c] = kind + 10 + 1;                             // up
    }
    return grid;
}

// The game as the rules alone have it: the state, the undo stack, the move count and the win,
// kept as the controller's rules for them say (an undo counts as a move outside the editor and
// spends one from the stock; a destruction is no move and spends a destroyer; a won level stays
// won: it takes no more touches and no undo).
struct RulesGame {
    RulesGame(const CellGrid& grid, int undoStock, int destroyers)
        : layout(grid), rules(layout), state(Position::Start(layout)), undosLeft(undoStock), destroyersLeft(destroyers) {
        rules.Settle(state);
    }
    void Play(const Step& s) {
        int cell = BoardLayout::CellAt(s.row, s.col);
        if (won) return;
        if (s.kind == Step::Undo) {
            if (saved.empty() || undosLeft == 0) return;
            state = rules.Restore(state, saved.back());
            saved.pop_back();
            --undosLeft;
            ++moves;
            return;
        }
        if (s.kind == Step::Tap) {
            if (rules.CanTap(state, cell)) rules.Tap(state, cell);
            return;
        }
        int ball = rules.BallAt(state, cell);
        if (ball == NO_BALL) return;
        if (s.kind == Step::Destroy) {
            if (layout.Balls()[ball].colour == BallColour::Black && destroyersLeft > 0 && rules.Destroy(state, ball))
                --destroyersLeft;
            return;
        }
        Position before = state;
        MoveLog events;
        if (rules.Apply(state, ball, s.dir, &events) != MoveResult::Settled) return;
        saved.push_back(before);
        ++moves;
        won = rules.IsWon(state);
        use.Count(layout, events);
    }
    BoardLayout layout;
    Rules rules;
    Position state;
    std::vector<Position> saved;
    int undosLeft;
    int destroyersLeft;
    int moves = 0;
    bool won = false;
    design::SolutionUse use;  // what the moves made did, summed
};

// Steps that mean something on the board as it stands: drags of balls (any colour, including
// those the game refuses), taps on rotatable cells, undos, and destroying black balls; mostly
// drags that go, so that boards travel far from where they started.
std::vector<Step> RandomSteps(std::mt19937& rng, RulesGame game) {
    const BoardLayout& layout = game.layout;
    std::vector<Step> steps;
    int count = 1 + int(rng() % MAX_STEPS);
    for (int i = 0; i < count; ++i) {
        Step s;
        std::vector<int> placed, black;
        for (int b = 0; b < layout.BallCount(); ++b) {
            if (!OnBoard(game.state.ballCell[b])) continue;
            placed.push_back(b);
            if (layout.Balls()[b].colour == BallColour::Black) black.push_back(b);
        }
        int pick = int(rng() % 20);
        if (!layout.RotatableCells().empty() && pick < 5) {
            int cell = layout.RotatableCells()[rng() % layout.RotatableCells().size()];
            s.kind = Step::Tap;
            s.row = cell / 8, s.col = cell % 8;
        } else if (pick == 5 || pick == 6) {
            s.kind = Step::Undo;
        } else if (pick == 7 && !black.empty()) {
            int cell = game.state.ballCell[black[rng() % black.size()]];
            s.kind = Step::Destroy;
            s.row = cell / 8, s.col = cell % 8;
        } else {
            if (placed.empty()) break;
            int ball = placed[rng() % placed.size()];
            std::vector<Dir> open;
            for (int d = 0; d < 4; ++d) {
                Position probe = game.state;
                if (game.rules.Apply(probe, ball, Dir(d)) == MoveResult::Settled) open.push_back(Dir(d));
            }
            s.dir = !open.empty() && rng() % 5 != 0 ? open[rng() % open.size()] : Dir(rng() % 4);
            s.row = game.state.ballCell[ball] / 8, s.col = game.state.ballCell[ball] % 8;
        }
        game.Play(s);
        steps.push_back(s);
    }
    return steps;
}

std::string Describe(const CellGrid& grid, const std::vector<Step>& steps) {
    std::string text = LevelInfo::LevelToString(grid) + "steps:";
    for (auto& s : steps) text += " " + s.Text();
    return text;
}

// The cell a ball was built on, gaps included: balls are numbered in build order, row by row.
int BuiltAt(const BoardLayout& layout, int ball) {
    int seen = 0;
    for (int cell = 0; cell < CELLS; ++cell) {
        int tens = (layout.Codes()[cell / 8][cell % 8] / 10) % 10;
        if (tens >= 2 && tens <= 5 && seen++ == ball) return cell;
    }
    return 0;
}

std::string Place(int cell) { return cell < 0 ? "nowhere" : std::to_string(cell / 8) + "," + std::to_string(cell % 8); }

// Where the screen disagrees with the rules, one line a disagreement; empty when it shows them.
std::string Disagreements(const play::PlayScreen& screen, const RulesGame& game) {
    static const char* const tags[] = {"WhiteBall", "BlackBall", "RedBall", "BlueBall"};
    const LevelBuilder& board = *screen.builder;
    std::ostringstream out;
    if (int(board.balls.size()) != game.layout.BallCount())
        out << board.balls.size() << " balls on screen, " << game.layout.BallCount() << " in the rules\n";
    for (int b = 0; b < game.layout.BallCount() && b < int(board.balls.size()); ++b) {
        BallScript* ball = board.BallView(b);
        int cell = game.state.ballCell[b];
        std::string who = "ball " + std::to_string(b) + " (rules: " + Place(cell) + ")";
        if (cell == GONE) {
            if (ball) out << who << " is still on screen\n";
            continue;
        }
        if (!ball) {
            out << who << " is gone from the screen\n";
            continue;
        }
        if (ball->gameObject()->tag != tags[int(game.layout.Balls()[b].colour)])
            out << who << " is a " << ball->gameObject()->tag << "\n";
        Vec3 at = ball->gameObject()->Position();
        Vec2 centre;
        if (Grid* shown = board.CellView(cell)) {
            centre = shown->gameObject()->Position().xy();
            if (ball->GetGrid() != shown || shown->ball != ball) out << who << " does not belong to its cell\n";
        } else {
            // A ball built on a gap stays where it was built, belonging to no cell.
            int built = BuiltAt(game.layout, b);
            Vec2 there(board.xStartPoint + board.spacing * float(built % 8), board.yStartPoint - board.spacing * float(built / 8));
            if (ball->GetGrid()) out << who << " belongs to a cell\n";
            if ((at.xy() - there).Length() > 0.5f) out << who << " left the gap it was built on\n";
            continue;
        }
        if ((at.xy() - centre).Length() > 0.5f || std::fabs(at.z - BallScript::RESTING_DEPTH) > 0.01f)
            out << who << " rests at " << at.x << "," << at.y << "," << at.z << ", not on its cell's centre "
                << centre.x << "," << centre.y << "\n";
    }
    for (int cell : game.layout.DirectionalCells()) {
        auto* shown = dynamic_cast<DirectionalGrid*>(board.CellView(cell));
        Dir d = game.state.direction[cell];
        if (!shown) {
            out << "no directional cell on screen at " << Place(cell) << "\n";
            continue;
        }
        float angle = shown->arrow->localEulerAngles.z;
        if (shown->direction != Direction(d) || std::fabs(angle - DirectionalGrid::AngleOf(Direction(d))) > 0.01f)
            out << "the arrow at " << Place(cell) << " points " << angle << " degrees, the rules' way is " << DirName(d)
                << "\n";
    }
    const GameController& controller = *screen.controller;
    if (controller.numberOfMoves != game.moves)
        out << "the controller counts " << controller.numberOfMoves << " moves, the rules " << game.moves << "\n";
    if (controller.levelCleared != game.won)
        out << "the controller has the level " << (controller.levelCleared ? "won" : "not won") << ", the rules "
            << (game.won ? "won" : "not won") << "\n";
    return out.str();
}

std::filesystem::path ScratchRoot() {
    std::filesystem::path shm = "/dev/shm";
    std::error_code error;
    auto root = (std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path()) /
                ("pushball-random-boards-" + std::to_string(::getpid()));
    return root;
}

class RandomBoards : public testing::TestWithParam<int> {};

TEST_P(RandomBoards, TheScreenShowsTheRulesStateAfterEveryStep) {
    Log::SetEcho(false);
    int block = GetParam();
    // Gone again however the block ends, failed assertions included.
    struct Scratch {
        std::filesystem::path path = ScratchRoot();
        ~Scratch() {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
    } scratch;
    design::SolutionUse seen;
    int undone = 0, destroyed = 0, turned = 0, wins = 0;
    for (int i = 0; i < BOARDS_PER_BLOCK; ++i) {
        std::mt19937 rng(uint32_t(block * BOARDS_PER_BLOCK + i + 1));
        CellGrid grid = RandomBoard(rng);

        // A fresh data folder per board, in memory where the machine has it: the preference
        // store's syncs to disk would otherwise take most of the run.
        std::filesystem::path data = scratch.path / ("board-" + std::to_string(i));
        std::filesystem::create_directories(data);
        play::LevelPlayer player(LevelInfo("random board", grid), data);
        const play::PlayScreen& screen = player.Screen();
        RulesGame game(grid, screen.undo->undoCounter, BlackBallDestroyer::destroyer());
        std::vector<Step> steps = RandomSteps(rng, game);
        SCOPED_TRACE(Describe(grid, steps));

        ASSERT_EQ(Disagreements(screen, game), "") << "as built";
        for (size_t k = 0; k < steps.size(); ++k) {
            auto move = play::PlayMove::Parse(steps[k].Text());
            ASSERT_TRUE(move);
            auto error = player.Play(*move);
            ASSERT_FALSE(error) << *error;
            RulesGame before = game;
            game.Play(steps[k]);
            ASSERT_EQ(Disagreements(screen, game), "") << "after step " << k + 1 << " (" << steps[k].Text() << ")";
            undone += game.moves > before.moves && steps[k].kind == Step::Undo;
            destroyed += steps[k].kind == Step::Destroy && game.state != before.state;
            turned += steps[k].kind == Step::Tap && game.state != before.state;
        }
        seen.carries += game.use.carries;
        seen.retriggers += game.use.retriggers;
        seen.boundStops += game.use.boundStops;
        seen.twinMoves += game.use.twinMoves;
        wins += game.won ? 1 : 0;
    }
    // The block must have played what it is here to check, or it proves little.
    EXPECT_GT(seen.carries, 0);
    EXPECT_GT(seen.retriggers, 0);
    EXPECT_GT(seen.boundStops, 0) << "no loop was cut short by the bound";
    EXPECT_GT(seen.twinMoves, 0);
    EXPECT_GT(wins, 0);
    EXPECT_GT(undone, 0);
    EXPECT_GT(destroyed, 0);
    EXPECT_GT(turned, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomBoards, testing::Range(0, BLOCKS));

}  // namespace
}  // namespace pb::rules
