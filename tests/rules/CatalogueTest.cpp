// The shipped catalogue's source feed: 100 levels, each titled and distinct, each with the
// solver's minimum as its par, and the first levels bringing in one mechanic at a time.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "level/LevelFeedReader.h"
#include "level/LevelInfo.h"
#include "level/Md5.h"
#include "platform/Files.h"
#include "tools/design/Mechanics.h"
#include "tools/design/Replay.h"
#include "rules/Solver.h"

namespace pb::rules {
namespace {

using design::Replay;
using design::SolutionUse;
using design::Mechanics;

// Reads the feed afresh for each test. The check is EXPECT_TRUE because ASSERT_TRUE needs a void
// function; an unreadable feed fails the calling test and gives an empty list, over which its
// loops do nothing.
std::vector<LevelInfo> ReadCatalogue() {
    auto text = Files::ReadFile(PUSHBALL_CATALOGUE_FEED);
    EXPECT_TRUE(text) << "cannot read " << PUSHBALL_CATALOGUE_FEED;
    std::vector<LevelInfo> records;
    if (text) LevelFeedReader::Read(*text, records);
    return records;
}

TEST(Catalogue, HoldsOneHundredTitledDistinctLevels) {
    std::vector<LevelInfo> levels = ReadCatalogue();
    ASSERT_EQ(levels.size(), 100u);
    std::set<std::string> titles, grids;
    for (const LevelInfo& level : levels) {
        EXPECT_FALSE(level.title.empty());
        EXPECT_TRUE(titles.insert(level.title).second) << "title used twice: " << level.title;
        // Grids are compared in their text form, so the same board under two titles is caught. The
        // insert answers false in second when the text is already in the set.
        EXPECT_TRUE(grids.insert(LevelInfo::LevelToString(level.data)).second) << "grid used twice: " << level.title;
        // The checksum is taken over that same text, so a grid changed without its checksum fails
        // here.
        EXPECT_EQ(level.checksum, Md5::Md5Sum(LevelInfo::LevelToString(level.data))) << level.title;
    }
}

TEST(Catalogue, EveryParIsTheFewestMoves) {
    std::vector<LevelInfo> levels = ReadCatalogue();
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelInfo& level = levels[i];
        SCOPED_TRACE("level " + std::to_string(i + 1) + " " + level.title);
        SolveResult result = Solve(level.data);
        // An unsolved level ends the test, since there is no solution to replay. The par checks
        // after it are EXPECTs, so one run can list several wrong pars.
        ASSERT_EQ(result.verdict, SolveResult::Verdict::Solved);
        EXPECT_EQ(result.moves, level.moves);
        // The steps are replayed too, so the par must match the moves the solution takes and not
        // just the count the solver reports.
        SolutionUse use = Replay(level.data, result.solution);
        EXPECT_TRUE(use.valid);
        EXPECT_EQ(use.moves, level.moves);
    }
}

TEST(Catalogue, FirstLevelsBringInOneMechanicAtATime) {
    std::vector<LevelInfo> levels = ReadCatalogue();
    ASSERT_GE(levels.size(), 30u);
    // Carries over from level to level, so a mechanic is fresh only in the first level that uses
    // it. If level 1 uses goal and level 2 uses goal and gaps, each counts one.
    std::set<std::string> known;
    std::vector<std::string> introduced;
    for (size_t i = 0; i < 30; ++i) {
        SolveResult result = Solve(levels[i].data);
        ASSERT_EQ(result.verdict, SolveResult::Verdict::Solved) << levels[i].title;
        // Mechanics are judged from the board together with the one solution the solver returns,
        // so a solver that picks another equally short solution may change what a level counts as
        // bringing in.
        std::vector<std::string> used = Mechanics(levels[i].data, Replay(levels[i].data, result.solution));
        int fresh = 0;
        for (const std::string& m : used) {
            // Skipped before the insert, so it neither counts as fresh nor enters the known set.
            if (m == "carry-back") continue;  // a by-product of arrows, not taught on its own
            if (known.insert(m).second) {
                ++fresh;
                introduced.push_back(m);
            }
        }
        EXPECT_LE(fresh, 1) << "level " << i + 1 << " " << levels[i].title << " brings in more than one mechanic";
    }
    // Every mechanic of the game is taught within the first 30 levels.
    for (const char* m : {"goal", "gaps", "goals", "chain", "black", "arrows", "dials", "blue twins", "red twins"})
        EXPECT_TRUE(known.count(m)) << m << " is never introduced";
}

}  // namespace
}  // namespace pb::rules
