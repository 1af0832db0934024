// The server proves what an upload claims with the game's solver: a level that cannot be won
// and a claim below the fewest moves are refused with 422 and the reason; a true claim, or one
// above the fewest, is stored; a level too large to decide within the budget is taken as
// claimed.
#include <gtest/gtest.h>

#include "level/LevelInfo.h"
#include "server/LevelProof.h"
#include "tests/server/TestServer.h"
#include "tests/support/BoardRows.h"
#include "tests/support/ReadFile.h"

namespace pb::test {
namespace {

LevelGrid Fixture(const char* name) {
    return LevelInfo::StringToLevel(ReadFile(std::string(PUSHBALL_TEST_DATA) + "/solver/" + name));
}

class UploadProofTest : public ::testing::Test {
protected:
    TestServer server{"sqlite"};
    Account player = server.SignInAnonymously();

    httplib::Result Upload(const LevelGrid& grid, int moves) {
        auto body = LevelBody(grid, player.uid);
        body["moves"] = moves;
        return server.Client().Put("/v1/db/levels/" + ChecksumOf(grid), {{"Authorization", "Bearer " + player.token}},
                                   body.dump(), "application/json");
    }
};

TEST_F(UploadProofTest, ClaimsAreProvenAgainstTheFewestMoves) {
    // Three pushes to the right: the fewest is 3.
    const LevelGrid three = Board({"220 210 210 300"});
    struct Case {
        const char* name;
        LevelGrid grid;
        int moves;
        int status;
        const char* says;
    } cases[] = {
        {"two goals and one ball", Fixture("more-goals-than-balls.txt"), 5, 422, "the level cannot be won"},
        {"a claim below the fewest", three, 2, 422, "moves 2 is below the fewest the level is won in, 3"},
        {"the fewest itself", three, 3, 201, nullptr},
        {"a claim above the fewest", Board({"220 210 300"}), 9, 201, nullptr},
        // Far past the budget: taken on its author's word, even for one move.
        {"too large to decide", Fixture("open-floor.txt"), 1, 201, nullptr},
    };
    for (const Case& c : cases) {
        auto answer = Upload(c.grid, c.moves);
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->status, c.status) << c.name << ": " << answer->body;
        auto stored = server.Client().Get("/v1/db/levels/" + ChecksumOf(c.grid));
        ASSERT_TRUE(stored);
        if (c.says) {
            EXPECT_EQ(nlohmann::json::parse(answer->body)["error"], c.says) << c.name;
            EXPECT_EQ(stored->body, "null") << c.name << " was stored all the same";
        } else {
            EXPECT_EQ(nlohmann::json::parse(stored->body)["moves"], c.moves) << c.name;
        }
    }
}

TEST(LevelProof, GivesUpPastItsBudgetAndThenRefusesNothing) {
    const LevelGrid three = Board({"220 210 210 300"});
    rules::SolveOptions tiny;
    tiny.maxStates = 2;
    server::LevelProof proof = server::ProveLevelClaim(three, 1, tiny);
    EXPECT_EQ(proof.verdict, rules::SolveResult::Verdict::GaveUp);
    EXPECT_TRUE(proof.refusal.empty());
    proof = server::ProveLevelClaim(three, 1);
    EXPECT_EQ(proof.verdict, rules::SolveResult::Verdict::Solved);
    EXPECT_EQ(proof.fewest, 3);
    EXPECT_FALSE(proof.refusal.empty());
    // The budget the server uses bounds the search by positions and by time.
    EXPECT_EQ(server::UploadProofBudget().maxStates, server::UPLOAD_PROOF_POSITIONS);
    EXPECT_EQ(server::UploadProofBudget().maxTime, server::UPLOAD_PROOF_TIME);
    proof = server::ProveLevelClaim(Fixture("open-floor.txt"), 1);
    EXPECT_EQ(proof.verdict, rules::SolveResult::Verdict::GaveUp);
    EXPECT_LE(proof.positions, server::UPLOAD_PROOF_POSITIONS);
}

}  // namespace
}  // namespace pb::test
