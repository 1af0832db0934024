// The level player as the solver's replay check drives it: in process, one player after
// another, every step form parsed, and a refused step leaving the board as it was.
#include <gtest/gtest.h>

#include "level/LevelInfo.h"
#include "tools/play/LevelPlayer.h"
#include "tools/play/PlayMove.h"

namespace pb::play {
namespace {

TEST(PlayMove, ReadsEveryFormAndNothingElse) {
    struct Case {
        const char* text;
        bool valid;
        PlayMove::Kind kind;
        int row, col;
        Direction direction;
    } cases[] = {
        {"0,0:right", true, PlayMove::Kind::Drag, 0, 0, Direction::Right},
        {"7,3:up", true, PlayMove::Kind::Drag, 7, 3, Direction::Up},
        {"2,5:left", true, PlayMove::Kind::Drag, 2, 5, Direction::Left},
        {"4,4:down", true, PlayMove::Kind::Drag, 4, 4, Direction::Down},
        {"tap:6,3", true, PlayMove::Kind::Tap, 6, 3, Direction::Other},
        {"destroy:1,2", true, PlayMove::Kind::Destroy, 1, 2, Direction::Other},
        {"undo", true, PlayMove::Kind::Undo, 0, 0, Direction::Other},
        {"8,0:up", false}, {"0,-1:up", false}, {"0,0:Up", false}, {"0,0:other", false},
        {"0,0", false},    {"0:up", false},    {"a,b:up", false}, {"tap:", false},
        {"tap:1", false},  {"undo:1,1", false}, {"", false},      {"0,0 :up", false},
        {"destroy:1,2,3", false}, {"00,1:up", true, PlayMove::Kind::Drag, 0, 1, Direction::Up},
    };
    for (const Case& c : cases) {
        auto move = PlayMove::Parse(c.text);
        ASSERT_EQ(move.has_value(), c.valid) << '"' << c.text << '"';
        if (!move) continue;
        EXPECT_EQ(move->kind, c.kind) << c.text;
        EXPECT_EQ(move->row, c.row) << c.text;
        EXPECT_EQ(move->col, c.col) << c.text;
        if (c.kind == PlayMove::Kind::Drag) EXPECT_EQ(move->direction, c.direction) << c.text;
        EXPECT_EQ(move->text, c.text);
    }
}

LevelInfo Level(const std::vector<std::vector<int>>& rows) {
    LevelGrid grid = DefaultLevelGrid();
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) grid[r][c] = rows[r][c];
    return LevelInfo("player test", grid);
}

PlayOutcome Replay(const LevelInfo& level, const std::vector<std::string>& steps) {
    LevelPlayer player(level);
    for (auto& step : steps) {
        auto error = player.Play(*PlayMove::Parse(step));
        EXPECT_FALSE(error) << step << ": " << *error;
    }
    return player.Outcome();
}

TEST(LevelPlayer, PlayersOneAfterAnotherStartFreshAndAgree) {
    LevelInfo level = Level({{220, 200, 300}, {240, 200, 240}});
    std::vector<std::string> steps = {"1,0:right", "0,0:right", "0,1:right"};
    PlayOutcome first = Replay(level, steps);
    PlayOutcome second = Replay(level, steps);
    EXPECT_TRUE(first.won);
    EXPECT_EQ(first.moves, 3);
    EXPECT_EQ(first.score, 17000);
    ASSERT_EQ(first.balls.size(), second.balls.size());
    for (size_t i = 0; i < first.balls.size(); ++i) {
        EXPECT_EQ(first.balls[i].row, second.balls[i].row);
        EXPECT_EQ(first.balls[i].col, second.balls[i].col);
        EXPECT_EQ(first.balls[i].colour, second.balls[i].colour);
    }
    // The moved red ball went right; its twin, going left, pushed it back along with itself.
    ASSERT_EQ(first.balls.size(), 3u);
    EXPECT_EQ(first.balls[0].colour, "white");
    EXPECT_EQ(first.balls[0].col, 2);
    EXPECT_EQ(first.balls[1].colour, "red");
    EXPECT_EQ(first.balls[1].symbol, 0);
    EXPECT_EQ(std::pair(first.balls[1].row, first.balls[1].col), std::pair(1, 0));
    EXPECT_EQ(std::pair(first.balls[2].row, first.balls[2].col), std::pair(1, 1));
}

TEST(LevelPlayer, ARefusedStepChangesNothing) {
    LevelPlayer player(Level({{220, 200, 300}}));
    PlayOutcome before = player.Outcome();
    auto error = player.Play(*PlayMove::Parse("0,2:left"));
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "MOVE \"0,2:left\": no ball on row 0, column 2");
    error = player.Play(*PlayMove::Parse("tap:1,1"));
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "MOVE \"tap:1,1\": no cell on row 1, column 1");
    PlayOutcome after = player.Outcome();
    EXPECT_EQ(after.moves, before.moves);
    EXPECT_EQ(after.balls[0].col, 0);
    // A drag that cannot go anywhere is played, counts nothing, and the player goes on.
    EXPECT_FALSE(player.Play(*PlayMove::Parse("0,0:left")));
    EXPECT_FALSE(player.Play(*PlayMove::Parse("0,0:right")));
    EXPECT_EQ(player.Outcome().moves, 1);
}

TEST(LevelPlayer, BallsOnDirectionalCellsAreCarriedOnBeforeTheFirstStep) {
    // A ball built on a right-pointing cell is pushed on at once, over the next directional
    // cell too, and stops on the first ordinary cell.
    LevelPlayer player(Level({{420, 400, 200, 200}}));
    PlayOutcome start = player.Outcome();
    ASSERT_EQ(start.balls.size(), 1u);
    EXPECT_EQ(start.balls[0].col, 2);
    EXPECT_EQ(start.moves, 0);
    ASSERT_EQ(start.directions.size(), 2u);
    EXPECT_EQ(start.directions[0].direction, Direction::Right);
}

}  // namespace
}  // namespace pb::play
