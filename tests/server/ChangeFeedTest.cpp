// Two servers on one PostgreSQL database, as two processes of one deployment: what one writes,
// the other's cached answers follow, also after its line for change notices was cut.
#include <chrono>
#include <pqxx/pqxx>
#include <thread>

#include "server/CommunityApi.h"
#include "server/PostgresLevelStore.h"
#include "tests/server/BackendTest.h"

namespace pb::test {
namespace {

using namespace std::chrono_literals;

class ChangeFeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!TestServer::Available("postgresql", why)) GTEST_SKIP() << why;
        first = std::make_unique<TestServer>("postgresql");
        TestServerOptions options;
        options.sameDatabaseAs = first.get();
        second = std::make_unique<TestServer>("postgresql", options);
    }
    void TearDown() override {
        second.reset();
        first.reset();
    }

    // What `server` answers for `path` once it equals `expected`, or the last answer after 10 s.
    static std::string AnswerOnceItIs(TestServer& server, const std::string& path, const std::string& expected) {
        auto client = server.Client();
        std::string body;
        for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
            auto response = client.Get(path);
            body = response ? response->body : "";
            if (body == expected) break;
            std::this_thread::sleep_for(5ms);
        }
        return body;
    }

    void CountPlay(TestServer& through, const Account& who, const std::string& key) {
        auto response = through.Client().Put("/v1/db/levels/" + key + "/numberOfPlays",
                                             {{"Authorization", "Bearer " + who.token}}, server::INCREMENT_BODY,
                                             "application/json");
        ASSERT_TRUE(response);
        ASSERT_EQ(response->status, 200);
    }

    std::unique_ptr<TestServer> first, second;
};

TEST_F(ChangeFeedTest, CachedAnswersFollowWritesMadeThroughTheOtherServer) {
    auto owner = first->SignInAnonymously();
    ASSERT_EQ(first->Publish(owner, NumberedGrid(1)), 201);
    const std::string key = ChecksumOf(NumberedGrid(1));
    const std::string popular = "/v1/db/levels?orderBy=numberOfPlays&limitToLast=50";
    const std::string plays = "/v1/db/levels/" + key + "/numberOfPlays";
    // The second server caches both answers, then the first counts a play.
    EXPECT_EQ(AnswerOnceItIs(*second, plays, "1"), "1");
    std::string before = second->Client().Get(popular)->body;
    CountPlay(*first, owner, key);
    EXPECT_EQ(AnswerOnceItIs(*second, plays, "2"), "2");
    std::string after = first->Client().Get(popular)->body;
    EXPECT_NE(after, before);
    EXPECT_EQ(AnswerOnceItIs(*second, popular, after), after);
    // The account made through the first server writes through the second.
    CountPlay(*second, owner, key);
    EXPECT_EQ(AnswerOnceItIs(*first, plays, "3"), "3");
}

TEST_F(ChangeFeedTest, ServerWhoseNoticesWereCutStopsTrustingItsCacheUntilItHearsAgain) {
    auto owner = first->SignInAnonymously();
    ASSERT_EQ(first->Publish(owner, NumberedGrid(2)), 201);
    const std::string key = ChecksumOf(NumberedGrid(2));
    const std::string plays = "/v1/db/levels/" + key + "/numberOfPlays";
    EXPECT_EQ(AnswerOnceItIs(*second, plays, "1"), "1");

    // Cut every LISTEN connection, then write while the servers are deaf: the notice of this
    // play is lost, and yet the second server must not keep answering "1".
    pqxx::connection admin(first->DatabaseUrl());
    pqxx::nontransaction(admin).exec(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
        " WHERE datname = current_database() AND query LIKE 'LISTEN%'");
    CountPlay(*first, owner, key);
    EXPECT_EQ(AnswerOnceItIs(*second, plays, "2"), "2");
    // Once listening again, its cache follows changes as before.
    std::this_thread::sleep_for(1s);
    CountPlay(*first, owner, key);
    EXPECT_EQ(AnswerOnceItIs(*second, plays, "3"), "3");
}

}  // namespace
}  // namespace pb::test
