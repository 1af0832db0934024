// The game services on a real server, on SQLite and on PostgreSQL: who may name and score
// which account, the catalogue's bound on a score, and the leaderboard's order.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "server/GamesApi.h"
#include "tests/server/BackendTest.h"

namespace pb::test {
namespace {

using nlohmann::json;

// Three levels with pars 11, 12 and 13: won in one move each they score at most
// 30000 + 31000 + 32000.
constexpr int64_t HIGHEST_TOTAL = 93000;
// The server reads its bound on a score from this feed, so HIGHEST_TOTAL has to change along with
// the levels in it.
const std::string FEED = std::string(PUSHBALL_TEST_DATA) + "/catalogue/back-to-back.xml";

// Status stays at -1 and the body at null when no response came, so a lost connection cannot pass
// for an expected HTTP status.
struct Reply {
    int status = -1;
    json body;
};

// Runs each test against a server started with the feed. The helpers go through real HTTP
// requests, and the test sets the server's clock where the order in time matters.
class LeaderboardTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string why;
        // A skip in SetUp leaves the server pointer null. GoogleTest then does not run the test
        // body, so nothing uses it.
        if (!TestServer::Available(GetParam(), why)) GTEST_SKIP() << why;
        TestServerOptions options;
        options.feedFile = FEED;
        server = std::make_unique<TestServer>(GetParam(), options);
    }

    Reply Send(const std::string& method, const std::string& path, const std::string& body = "",
               const std::string& token = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        auto client = server->Client();
        // Any method other than GET and PUT is sent as a POST, and a GET ignores the body.
        httplib::Result response = method == "GET"   ? client.Get(path, headers)
                                   : method == "PUT" ? client.Put(path, headers, body, "application/json")
                                                     : client.Post(path, headers, body, "application/json");
        if (!response) return {};
        // Parsing without exceptions turns a body that is not JSON into a discarded value, so the
        // status can still be checked.
        return {response->status, json::parse(response->body, nullptr, false)};
    }
    Reply Name(const Account& who, const std::string& name) {
        return Send("PUT", "/v1/games/player", json{{"displayName", name}}.dump(), who.token);
    }
    // The score is taken as JSON rather than as a number so that tests can also send text,
    // fractions and values beyond the signed range. The path and the token name the same account;
    // an attempt on somebody else's score has to go through Send.
    Reply Score(const Account& who, const json& score) {
        return Send("PUT", "/v1/games/scores/" + who.uid, json{{"score", score}}.dump(), who.token);
    }
    // A signed-in player with a name.
    Account Player(const std::string& name) {
        // The name is checked with EXPECT because ASSERT cannot be used in a function that returns
        // a value. A failed naming is reported and the account is returned all the same.
        Account account = server->SignInAnonymously();
        EXPECT_EQ(Name(account, name).status, 200) << name;
        return account;
    }
    json Board(const std::string& token = "") {
        Reply reply = Send("GET", "/v1/games/leaderboard", "", token);
        EXPECT_EQ(reply.status, 200);
        return reply.body;
    }
    // Keeps the order the server sent, so comparing the result with a list checks the ranking as
    // well as the names.
    static std::vector<std::string> Names(const json& board) {
        std::vector<std::string> names;
        for (const auto& entry : board["top"]) names.push_back(entry["displayName"]);
        return names;
    }

    std::unique_ptr<TestServer> server;
};

TEST(LeaderboardBound, TheCatalogueAllowsEachLevelWonInOneMove) {
    auto text = Files::ReadFile(FEED);
    ASSERT_TRUE(text);
    // The bound comes straight from the feed's text, without a server. A feed with no levels and a
    // text that is no feed both give no bound, rather than a bound of zero.
    EXPECT_EQ(server::GamesApi::HighestTotalOf(*text), HIGHEST_TOTAL);
    EXPECT_EQ(server::GamesApi::HighestTotalOf("<feed/>"), std::nullopt);
    EXPECT_EQ(server::GamesApi::HighestTotalOf("not a feed"), std::nullopt);
}

TEST(LeaderboardNames, ANameIsTrimmedAndHasOneToTwentyCharactersWithoutControls) {
    struct Case {
        std::string in;
        std::optional<std::string> kept;
    };
    // The limit of twenty is applied after trimming and counts characters, not bytes: twenty
    // letters of two bytes make 40 bytes and are kept. The literal with the no-break space is
    // split in two because the b of "break" would otherwise be read as another hex digit of the
    // escape.
    const Case cases[] = {
        {"  Ada  ", "Ada"},
        {"", std::nullopt},
        {"    ", std::nullopt},
        {std::string(20, 'x'), std::string(20, 'x')},
        {std::string(21, 'x'), std::nullopt},
        // Twenty letters of two bytes each are still twenty characters.
        {[] { std::string s; for (int i = 0; i < 20; ++i) s += "\xc3\xa9"; return s; }(),
         [] { std::string s; for (int i = 0; i < 20; ++i) s += "\xc3\xa9"; return s; }()},
        {"tab\there", std::nullopt},
        {"bell\x07", std::nullopt},
        {"c1\xc2\x85", std::nullopt},  // U+0085, a control character
        {"no\xc2\xa0" "break", "no\xc2\xa0" "break"},  // U+00A0, a no-break space, is kept
    };
    // Dumping the name as JSON escapes control characters such as the bell, so a failure message
    // stays readable.
    for (const Case& c : cases) EXPECT_EQ(server::GamesApi::DisplayNameOf(c.in), c.kept) << json(c.in).dump();
}

// Every attempt the server must refuse, each with its status; afterwards the board holds only
// what was allowed.
TEST_P(LeaderboardTest, OnlyTheAccountItselfScoresAndNeverAboveTheCatalogue) {
    Account ada = Player("Ada");
    Account bob = Player("Bob");
    // Signed in but never named, so its token is valid and only the lack of a name can refuse its
    // score.
    Account nameless = server->SignInAnonymously();

    struct Attempt {
        const char* what;
        // The request is held back as a function and sent by the loop below, in the order of the
        // table.
        std::function<Reply()> send;
        int status;
    };
    // A missing or unknown token gives 401, a valid token for the wrong account or one without a
    // name 403. A score of the wrong kind is 400, while a whole number above the bound is 422. The
    // largest unsigned 64-bit value would turn into -1 if it were squeezed into a signed one;
    // expecting 422 and not 400 shows that it is still seen as too high.
    const Attempt attempts[] = {
        {"no token", [&] { return Send("PUT", "/v1/games/scores/" + ada.uid, R"({"score":100})"); }, 401},
        {"a made-up token", [&] { return Send("PUT", "/v1/games/scores/" + ada.uid, R"({"score":100})", "0f0f"); }, 401},
        {"Bob scoring for Ada",
         [&] { return Send("PUT", "/v1/games/scores/" + ada.uid, R"({"score":100})", bob.token); }, 403},
        {"an account without a name", [&] { return Score(nameless, 100); }, 403},
        {"one above the catalogue", [&] { return Score(ada, HIGHEST_TOTAL + 1); }, 422},
        {"far above, as an unsigned number", [&] { return Score(ada, json(uint64_t(18446744073709551615ull))); }, 422},
        {"a negative score", [&] { return Score(ada, -5); }, 400},
        {"a score as text", [&] { return Score(ada, "100"); }, 400},
        {"a fraction", [&] { return Score(ada, 10.5); }, 400},
        {"no score at all", [&] { return Send("PUT", "/v1/games/scores/" + ada.uid, R"({"points":1})", ada.token); }, 400},
        {"writing the leaderboard", [&] { return Send("PUT", "/v1/games/leaderboard", "{}", ada.token); }, 405},
        {"a player without a token", [&] { return Send("GET", "/v1/games/player"); }, 401},
        {"naming without a token",
         [&] { return Send("PUT", "/v1/games/player", R"({"displayName":"Eve"})"); }, 401},
        {"an empty name", [&] { return Name(ada, "   "); }, 400},
        {"a name too long", [&] { return Name(ada, std::string(21, 'a')); }, 400},
        {"a name that is a number", [&] { return Send("PUT", "/v1/games/player", R"({"displayName":7})", ada.token); }, 400},
    };
    for (const Attempt& attempt : attempts) EXPECT_EQ(attempt.send().status, attempt.status) << attempt.what;

    json board = Board();
    // Ada and Bob have names but no score yet, so an empty board also shows that having a name is
    // not enough to be listed.
    EXPECT_TRUE(board["top"].empty()) << board.dump();

    // What is allowed: the account itself, up to the catalogue's bound exactly.
    Reply best = Score(ada, HIGHEST_TOTAL);
    // The bound itself is allowed: 93000 is stored, where 93001 was refused above.
    EXPECT_EQ(best.status, 200);
    EXPECT_EQ(best.body["score"], HIGHEST_TOTAL);
    EXPECT_EQ(best.body["rank"], 1);
    // The refused renames, to spaces, to 21 letters and to a number, have left her name as it was.
    EXPECT_EQ(Send("GET", "/v1/games/player", "", ada.token).body["displayName"], "Ada");
    EXPECT_EQ(Names(Board()), std::vector<std::string>{"Ada"});
}

TEST_P(LeaderboardTest, BestScoresComeFirstAndATieGoesToWhoReachedItFirst) {
    Account ada = Player("Ada"), bob = Player("Bob"), cy = Player("Cy"), dee = Player("Dee");
    Player("Eve");  // signed in, never scored: not on the board
    // Moves the server's own clock, so who reached a score first is settled by these values and
    // not by how fast the requests run.
    auto at = [&](int64_t millis) { server->nowMillis = millis; };

    at(1000);
    EXPECT_EQ(Score(bob, 40000).status, 200);
    at(2000);
    EXPECT_EQ(Score(ada, 40000).status, 200);  // the same as Bob, later
    at(3000);
    EXPECT_EQ(Score(cy, 61000).status, 200);
    at(4000);
    EXPECT_EQ(Score(dee, 20000).status, 200);
    at(5000);
    // A lower total later does not lower a best, nor does it move Cy behind the tie.
    Reply lower = Score(cy, 18000);
    // The answer carries the best score on record, not the 18000 just sent.
    EXPECT_EQ(lower.body["score"], 61000);
    EXPECT_EQ(lower.body["rank"], 1);
    // A better one moves Dee up past the tie.
    at(6000);
    Reply better = Score(dee, 45000);
    EXPECT_EQ(better.body["score"], 45000);
    // Dee's 45000 passes both scores of 40000 but stays below Cy's 61000, which makes second
    // place.
    EXPECT_EQ(better.body["rank"], 2);

    json board = Board(ada.token);
    // Bob comes before Ada because he reached 40000 at 1000 and she at 2000; sorting by name would
    // swap them. The extra parentheses keep the macro from splitting its arguments at the commas
    // in the list.
    EXPECT_EQ(Names(board), (std::vector<std::string>{"Cy", "Dee", "Bob", "Ada"}));
    std::vector<int64_t> ranks, scores;
    for (const auto& entry : board["top"]) {
        ranks.push_back(entry["rank"]);
        scores.push_back(entry["score"]);
    }
    // Equal scores do not share a rank: the two at 40000 are third and fourth.
    EXPECT_EQ(ranks, (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(scores, (std::vector<int64_t>{61000, 45000, 40000, 40000}));
    EXPECT_EQ(board["own"]["displayName"], "Ada");
    EXPECT_EQ(board["own"]["rank"], 4);
    EXPECT_EQ(board["own"]["uid"], ada.uid);
    // Without a token there is no own place; a new name keeps the score and the place.
    EXPECT_TRUE(Board()["own"].is_null());
    EXPECT_EQ(Name(bob, "Robert").status, 200);
    EXPECT_EQ(Names(Board()), (std::vector<std::string>{"Cy", "Dee", "Robert", "Ada"}));
}

TEST_P(LeaderboardTest, TheBoardShowsFiftyAndAPlayerFurtherDownStillSeesTheirPlace) {
    std::vector<Account> players;
    for (int i = 0; i < 55; ++i) {
        players.push_back(Player("Player " + std::to_string(i)));
        // Player i scores 1000 * (i + 1), from 1000 for Player 0 to 55000 for Player 54, so there
        // are no ties.
        ASSERT_EQ(Score(players.back(), 1000 * (i + 1)).status, 200);
    }
    json board = Board(players[2].token);
    // An ASSERT, because the lines below index up to entry 49.
    ASSERT_EQ(board["top"].size(), 50u);
    EXPECT_EQ(board["top"][0]["displayName"], "Player 54");
    // The board runs downwards from Player 54, so entry 49 is Player 54 - 49 = 5, and Players 0 to
    // 4 are left out.
    EXPECT_EQ(board["top"][49]["displayName"], "Player 5");
    EXPECT_EQ(board["top"][49]["rank"], 50);
    // Player 2 has 3000 points, and the 52 players from 3 to 54 are ahead, hence rank 53. The rank
    // is counted over all scores, not just over the fifty shown.
    EXPECT_EQ(board["own"]["rank"], 53);
    EXPECT_EQ(board["own"]["score"], 3000);
}

PUSHBALL_ALL_BACKENDS(LeaderboardTest);

}  // namespace
}  // namespace pb::test
