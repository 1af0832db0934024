// Every catalogue level's shortest solution, replayed on the real play screen with real
// pointer input, wins in exactly the stored par.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "level/LevelFeedReader.h"
#include "level/LevelInfo.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "tools/play/LevelPlayer.h"
#include "tools/play/PlayMove.h"
#include "rules/Solver.h"

namespace pb::rules {
namespace {

// Number of test instances the catalogue is split into. Instance k takes levels k, k + 4, k + 8
// and so on, so the 100 levels fall into four runs of 25.
constexpr int BLOCKS = 4;

class CatalogueReplay : public testing::TestWithParam<int> {};

TEST_P(CatalogueReplay, ShortestSolutionWinsInExactlyThePar) {
    Log::SetEcho(false);
    auto text = Files::ReadFile(PUSHBALL_CATALOGUE_FEED);
    ASSERT_TRUE(text);
    std::vector<LevelInfo> levels;
    LevelFeedReader::Read(*text, levels);
    ASSERT_EQ(levels.size(), 100u);
    // The process id keeps instances run as separate processes at the same time out of each
    // other's folder.
    auto data = std::filesystem::temp_directory_path() / ("pushball-replay-" + std::to_string(::getpid()));
    for (size_t i = size_t(GetParam()); i < levels.size(); i += BLOCKS) {
        const LevelInfo& level = levels[i];
        SCOPED_TRACE("level " + std::to_string(i + 1) + " " + level.title);
        SolveResult result = Solve(level.data);
        ASSERT_EQ(result.verdict, SolveResult::Verdict::Solved);
        // Comparing the solver's count with the par first means that a mismatch in the outcome
        // below points at the play, not at the par.
        ASSERT_EQ(result.moves, level.moves);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        {
            // The inner block destroys the game before the next pass, or the end of the test,
            // deletes the folder it was given.
            play::LevelPlayer game(level, data);
            for (const Step& step : result.solution) {
                // Each step goes through its text form, so Parse must accept what ToString writes.
                auto move = play::PlayMove::Parse(step.ToString());
                ASSERT_TRUE(move) << step.ToString();
                auto error = game.Play(*move);
                ASSERT_FALSE(error) << *error;
            }
            play::PlayOutcome outcome = game.Outcome();
            EXPECT_TRUE(outcome.won);
            EXPECT_EQ(outcome.moves, level.moves);
        }
    }
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueReplay, testing::Range(0, BLOCKS));

}  // namespace
}  // namespace pb::rules
