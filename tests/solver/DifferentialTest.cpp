// Holds the rules model against the game itself: random boards of every cell kind, all four
// ball colours, twins (pairs and odd threes), balls built on directional cells and on gaps,
// closed loops of directional cells; random drags and taps played both through the model and
// through the real play screen on the headless engine, with real pointer input. After every
// step the balls, the directions, the move count and the win must agree.
//
// Each test case runs one block of seeds, so CTest spreads the blocks over the cores.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "level/LevelInfo.h"
#include "platform/Log.h"
#include "tools/play/LevelPlayer.h"
#include "tools/play/PlayMove.h"
#include "tools/solver/Rules.h"

namespace pb::solver {
namespace {

constexpr int kBlocks = 40;
constexpr int kBoardsPerBlock = 250;  // 10,000 boards in all
constexpr int kMaxSteps = 4;

struct Step {
    bool tap = false;
    int row = 0, col = 0;
    Dir dir = Right;
    std::string Text() const {
        std::string where = std::to_string(row) + "," + std::to_string(col);
        return tap ? "tap:" + where : where + ":" + DirName(dir);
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
        grid[r][c] = kind + 10 * (chance(50) ? 2 : 1) + 0;       // right
        grid[r][c + 1] = kind + 10 + 3;                          // down
        grid[r + 1][c + 1] = kind + 10 * (chance(30) ? 2 : 1) + 2;  // left
        grid[r + 1][c] = kind + 10 + 1;                          // up
    }
    return grid;
}

// What the model says the play screen shows, in the form LevelPlayer reports it.
struct ModelGame {
    explicit ModelGame(const CellGrid& grid) : layout(grid), rules(layout), position(Position::Start(layout)) {
        rules.Settle(position);
    }
    void Play(const Step& s) {
        if (won) return;  // a won level takes no more input
        int cell = s.row * 8 + s.col;
        if (s.tap) {
            if (rules.CanTap(position, cell)) rules.Tap(position, cell);
            return;
        }
        int ball = kNoBall;
        for (int b = 0; b < layout.BallCount(); ++b)
            if (position.ballCell[b] == cell) ball = b;
        if (ball == kNoBall || rules.Apply(position, ball, s.dir, &trace) != MoveResult::Settled) return;
        ++moves;
        won = rules.IsWon(position);
    }
    std::string Board() const {
        static const char* const colours[] = {"white", "black", "red", "blue"};
        std::vector<std::tuple<int, int, std::string>> balls;
        for (int b = 0; b < layout.BallCount(); ++b) {
            const BallInfo& info = layout.Balls()[b];
            int cell = position.ballCell[b];
            if (cell == kNoCell) cell = BallBuiltOnGap(b);
            std::string what = colours[int(info.colour)];
            if (info.colour == BallColour::Red || info.colour == BallColour::Blue) what += std::to_string(info.symbol);
            balls.emplace_back(cell / 8, cell % 8, what);
        }
        std::sort(balls.begin(), balls.end());
        std::ostringstream out;
        for (auto& [r, c, what] : balls) out << what << "@" << r << "," << c << " ";
        out << "|";
        for (int cell : layout.DirectionalCells()) out << " " << cell / 8 << "," << cell % 8 << ":" << DirName(position.direction[cell]);
        return out.str();
    }
    int BallBuiltOnGap(int ball) const {
        // Balls are numbered in build order, row by row, so count them off the grid.
        int seen = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            int tens = (layout.Codes()[cell / 8][cell % 8] / 10) % 10;
            if (tens >= 2 && tens <= 5 && seen++ == ball) return cell;
        }
        return 0;
    }
    BoardLayout layout;
    Rules rules;
    Position position;
    int moves = 0;
    bool won = false;
    MoveTrace trace;  // summed over the moves made
};

// Steps that mean something on the board as it stands: drags of balls (any colour, including
// those the game refuses) and taps on rotatable cells, mostly drags that go so that boards
// travel far from where they started. After a win the board stands still and so do the
// steps' targets.
std::vector<Step> RandomSteps(std::mt19937& rng, ModelGame game) {
    const BoardLayout& layout = game.layout;
    std::vector<Step> steps;
    int count = 1 + int(rng() % kMaxSteps);
    for (int i = 0; i < count; ++i) {
        Step s;
        if (!layout.RotatableCells().empty() && rng() % 4 == 0) {
            int cell = layout.RotatableCells()[rng() % layout.RotatableCells().size()];
            s.tap = true;
            s.row = cell / 8, s.col = cell % 8;
        } else {
            std::vector<int> placed;
            for (int b = 0; b < layout.BallCount(); ++b)
                if (game.position.ballCell[b] != kNoCell) placed.push_back(b);
            if (placed.empty()) break;
            int ball = placed[rng() % placed.size()];
            std::vector<Dir> open;
            for (int d = 0; d < 4; ++d) {
                Position probe = game.position;
                if (game.rules.Apply(probe, ball, Dir(d)) == MoveResult::Settled) open.push_back(Dir(d));
            }
            s.dir = !open.empty() && rng() % 5 != 0 ? open[rng() % open.size()] : Dir(rng() % 4);
            s.row = game.position.ballCell[ball] / 8, s.col = game.position.ballCell[ball] % 8;
        }
        game.Play(s);
        steps.push_back(s);
    }
    return steps;
}

std::string RealBoard(const play::PlayOutcome& outcome) {
    std::ostringstream out;
    for (auto& ball : outcome.balls) {
        out << ball.colour;
        if (ball.colour == "red" || ball.colour == "blue") out << ball.symbol;
        out << "@" << ball.row << "," << ball.col << " ";
    }
    out << "|";
    for (auto& d : outcome.directions) out << " " << d.row << "," << d.col << ":" << play::DirectionName(d.direction);
    return out.str();
}

std::string Describe(const CellGrid& grid, const std::vector<Step>& steps) {
    std::string text = LevelInfo::LevelToString(grid) + "steps:";
    for (auto& s : steps) text += " " + s.Text();
    return text;
}

std::filesystem::path ScratchRoot() {
    std::filesystem::path shm = "/dev/shm";
    std::error_code error;
    auto root = (std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path()) /
                ("pushball-differential-" + std::to_string(::getpid()));
    return root;
}

class Differential : public testing::TestWithParam<int> {};

TEST_P(Differential, ModelAndGameAgreeAfterEveryStep) {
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
    struct {
        int carries = 0, retriggers = 0, boundStops = 0, twins = 0, wins = 0;
    } seen;
    for (int i = 0; i < kBoardsPerBlock; ++i) {
        std::mt19937 rng(uint32_t(block * kBoardsPerBlock + i + 1));
        CellGrid grid = RandomBoard(rng);
        ModelGame model(grid);
        std::vector<Step> steps = RandomSteps(rng, model);
        SCOPED_TRACE(Describe(grid, steps));

        // A fresh data folder per board, in memory where the machine has it: the preference
        // store's syncs to disk would otherwise take most of the run.
        std::filesystem::path data = scratch.path / ("board-" + std::to_string(i));
        std::filesystem::create_directories(data);
        play::LevelPlayer game(LevelInfo("differential", grid), data);
        ASSERT_EQ(RealBoard(game.Outcome()), model.Board()) << "as built";
        for (size_t k = 0; k < steps.size(); ++k) {
            auto move = play::PlayMove::Parse(steps[k].Text());
            ASSERT_TRUE(move);
            auto error = game.Play(*move);
            ASSERT_FALSE(error) << *error;
            model.Play(steps[k]);
            play::PlayOutcome real = game.Outcome();
            ASSERT_EQ(RealBoard(real), model.Board()) << "after step " << k + 1;
            ASSERT_EQ(real.moves, model.moves) << "after step " << k + 1;
            ASSERT_EQ(real.won, model.won) << "after step " << k + 1;
        }
        seen.carries += model.trace.carries;
        seen.retriggers += model.trace.retriggers;
        seen.boundStops += model.trace.boundStops;
        seen.twins += model.trace.twinMoved ? 1 : 0;
        seen.wins += model.won ? 1 : 0;
    }
    // The block must have played what it is here to check, or it proves little.
    EXPECT_GT(seen.carries, 0);
    EXPECT_GT(seen.retriggers, 0);
    EXPECT_GT(seen.boundStops, 0) << "no loop was cut short by the bound";
    EXPECT_GT(seen.twins, 0);
    EXPECT_GT(seen.wins, 0);
}

INSTANTIATE_TEST_SUITE_P(Boards, Differential, testing::Range(0, kBlocks));

}  // namespace
}  // namespace pb::solver
