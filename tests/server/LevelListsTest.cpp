// The community lists, the counter, the duplicate check and the server time, on a real server.
#include <algorithm>
#include <map>
#include <numeric>
#include <thread>
#include <vector>

#include "server/CommunityApi.h"
#include "tests/server/BackendTest.h"
#include "tests/server/RawClient.h"

namespace pb::test {
namespace {

// The test's own record of a level it published, from which the expected lists are worked out
// without asking the server.
struct Published {
    std::string key;
    std::string owner;
    int64_t plays;
    int64_t time;
};

// Most tests here publish levels, then compare the server's answers with what the test itself
// knows. PublishSixty fills published and owners, so a test has to call it before reading either
// of them.
class LevelListsTest : public BackendTest {
protected:
    // 60 levels from three players, published one second apart, with play counts that are
    // neither in publishing order nor in key order (and a few ties, settled by key).
    void PublishSixty() {
        Account players[3] = {server->SignInAnonymously(), server->SignInAnonymously(), server->SignInAnonymously()};
        for (int i = 0; i < 60; ++i) {
            // The clock moves on before each level, so the creation times all differ and follow
            // the order of publishing.
            server->nowMillis += 1000;
            // Dealing the levels out in turn gives each player 20 of the 60, never two in a row.
            const Account& owner = players[i % 3];
            ASSERT_EQ(server->Publish(owner, NumberedGrid(i)), 201);
            std::string key = ChecksumOf(NumberedGrid(i));
            // Since 37 and 45 share no factor, the first 45 levels get each count from 1 to 45
            // once, and the last 15 repeat the counts of the first 15. Level 1 gets 1 + 37 = 38,
            // level 2 gets 1 + 74 % 45 = 30, and level 45 gets 1 again, like level 0.
            int64_t plays = 1 + (i * 37) % 45;
            // A new level starts with a count of 1, which is the value replaced here. Going
            // straight to the store sets the count in one step instead of one request per play.
            ASSERT_EQ(server->Store().SetPlayCount(key, 1, plays), server::PlayCountOutcome::Updated);
            published.push_back({key, owner.uid, plays, server->nowMillis.load()});
        }
        // Kept in the order of the players, so owners[1] has the levels whose number leaves 1 when
        // divided by 3.
        owners = {players[0].uid, players[1].uid, players[2].uid};
    }

    // Leaves the order as the server sent it; a test that compares the result checks the sorting
    // too.
    static std::vector<std::string> Keys(const nlohmann::json& list) {
        std::vector<std::string> keys;
        for (const auto& item : list) keys.push_back(item["key"]);
        return keys;
    }

    // A GET with If-None-Match, on a connection of its own: a 304 has no body and no length,
    // which the test's HTTP library does not expect.
    RawResponse Conditional(const std::string& path, const std::string& tags) {
        RawClient client(server->Port());
        EXPECT_TRUE(client.Send("GET " + path + " HTTP/1.1\r\nHost: x\r\nIf-None-Match: " + tags + "\r\n\r\n"));
        auto response = client.Read();
        EXPECT_TRUE(response) << path;
        // Without a response the caller gets an empty one. The failure has been recorded above,
        // and the caller's own checks go on without reading an empty optional.
        return response.value_or(RawResponse());
    }

    std::vector<Published> published;
    std::vector<std::string> owners;
};

TEST_P(LevelListsTest, PopularListIsTheFiftyMostPlayedInAscendingOrder) {
    PublishSixty();
    auto list = Get("/v1/db/levels?orderBy=numberOfPlays&limitToLast=50");
    auto expected = published;
    // Ties have to be broken by key just as the server does it, because 15 counts occur twice and
    // std::sort promises nothing about the order of equal elements.
    std::sort(expected.begin(), expected.end(), [](const Published& a, const Published& b) {
        return a.plays != b.plays ? a.plays < b.plays : a.key < b.key;
    });
    // The list keeps the end of the ascending order, so the 60 - 50 = 10 least played levels fall
    // away. With these counts they are the levels with 1 to 7 plays, and the list starts at 8.
    expected.erase(expected.begin(), expected.begin() + 10);
    ASSERT_EQ(list.size(), 50u);
    std::vector<std::string> expectedKeys;
    for (const auto& level : expected) expectedKeys.push_back(level.key);
    EXPECT_EQ(Keys(list), expectedKeys);
    EXPECT_EQ(list.back()["value"]["numberOfPlays"], expected.back().plays);
}

TEST_P(LevelListsTest, RecentListIsTheFiftyNewestInAscendingOrder) {
    PublishSixty();
    auto list = Get("/v1/db/levels?orderBy=timeCreated&limitToLast=50");
    ASSERT_EQ(list.size(), 50u);
    for (size_t i = 0; i < 50; ++i) {
        // Publishing order is also time order, so the fifty newest are the entries 10 to 59, with
        // the oldest of them first.
        EXPECT_EQ(list[i]["key"], published[10 + i].key) << i;
        EXPECT_EQ(list[i]["value"]["timeCreated"], published[10 + i].time) << i;
    }
}

TEST_P(LevelListsTest, OwnListHoldsExactlyThePlayersLevels) {
    PublishSixty();
    std::vector<std::string> mine;
    for (const auto& level : published)
        if (level.owner == owners[1]) mine.push_back(level.key);
    // All of these share one ownerID, so the order among them is settled by key.
    std::sort(mine.begin(), mine.end());
    // The equalTo parameter is a JSON value; dumping the uid puts the quotes around it that make
    // it a string.
    auto list = Get("/v1/db/levels?orderBy=ownerID&equalTo=" + nlohmann::json(owners[1]).dump());
    EXPECT_EQ(Keys(list), mine);

    Account newcomer = server->SignInAnonymously();
    // An owner without levels gives an empty list, whereas asking for a single level that does not
    // exist gives null.
    EXPECT_EQ(Get("/v1/db/levels?orderBy=ownerID&equalTo=" + nlohmann::json(newcomer.uid).dump()),
              nlohmann::json::array());
}

TEST_P(LevelListsTest, CounterCountsNewLevelsOnly) {
    // The counter reads 0 before anything is published, and not null.
    EXPECT_EQ(Get("/v1/db/counters/levelsCounterIncrement"), 0);
    PublishSixty();
    EXPECT_EQ(Get("/v1/db/counters/levelsCounterIncrement"), 60);
    // The owner replacing a level is not a new level.
    auto owner = server->SignInAnonymously();
    ASSERT_EQ(server->Publish(owner, NumberedGrid(1000), "First"), 201);
    // The key is the checksum of the grid, so the same grid lands on the same level again. The
    // status tells the two apart: 201 for a new level, 200 for one replaced.
    ASSERT_EQ(server->Publish(owner, NumberedGrid(1000), "Second"), 200);
    EXPECT_EQ(Get("/v1/db/counters/levelsCounterIncrement"), 61);
    EXPECT_EQ(Get("/v1/db/levels/" + ChecksumOf(NumberedGrid(1000)) + "/title"), "Second");
}

TEST_P(LevelListsTest, DuplicateCheckSeesPublishedLevelsOnly) {
    auto owner = server->SignInAnonymously();
    ASSERT_EQ(server->Publish(owner, NumberedGrid(7)), 201);
    auto level = Get("/v1/db/levels/" + ChecksumOf(NumberedGrid(7)));
    ASSERT_TRUE(level.is_object());
    EXPECT_EQ(level["ownerID"], owner.uid);
    // Grid 8 was never published. Null under its checksum is how a client learns that the grid is
    // still free.
    EXPECT_TRUE(Get("/v1/db/levels/" + ChecksumOf(NumberedGrid(8))).is_null());
}

TEST_P(LevelListsTest, LevelComesBackWithTheNineMembersInOrderAndTheServerTime) {
    auto owner = server->SignInAnonymously();
    // A time with odd milliseconds, too large for 32 bits, would show up any rounding or cutting
    // off on the way through the store.
    server->nowMillis = 1766448000123;
    ASSERT_EQ(server->Publish(owner, NumberedGrid(3), "Timed"), 201);
    auto response = server->Client().Get("/v1/db/levels/" + ChecksumOf(NumberedGrid(3)));
    ASSERT_TRUE(response);
    // The ordered variant keeps the members as they stand in the text; plain nlohmann::json would
    // sort them by name and hide their real order.
    auto level = nlohmann::ordered_json::parse(response->body);
    std::vector<std::string> members;
    for (auto it = level.begin(); it != level.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"checksum", "dataAsString", "ownerName", "ownerID", "moves",
                                                 "timeCreated", "title", "numberOfPlays", "message"}));
    EXPECT_EQ(level["timeCreated"], 1766448000123);
    EXPECT_EQ(level["numberOfPlays"], 1);
}

TEST_P(LevelListsTest, PlayCountWithStaleETagGetsTheCurrentValueBack) {
    auto owner = server->SignInAnonymously();
    ASSERT_EQ(server->Publish(owner, NumberedGrid(5)), 201);
    std::string path = "/v1/db/levels/" + ChecksumOf(NumberedGrid(5)) + "/numberOfPlays";
    auto client = server->Client();
    auto first = client.Get(path);
    ASSERT_TRUE(first);
    std::string etag = first->get_header_value("ETag");
    httplib::Headers headers = {{"Authorization", "Bearer " + owner.token}, {"If-Match", etag}};
    // Here the client has done the sum itself: the level starts at 1 and the body holds the new
    // count, 2. If-Match makes the server take it only while the count is still the one that was
    // read.
    auto counted = client.Put(path, headers, "2", "application/json");
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->status, 200);

    // The same ETag again is stale now: 412 with the value and ETag to run the handler on.
    auto stale = client.Put(path, headers, "2", "application/json");
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->status, 412);
    EXPECT_EQ(stale->body, "2");
    auto now = client.Get(path);
    // The refusal carries the same ETag a fresh GET would give, so a client can try again at once
    // without another read.
    EXPECT_EQ(stale->get_header_value("ETag"), now->get_header_value("ETag"));
    EXPECT_NE(stale->get_header_value("ETag"), etag);
}

TEST_P(LevelListsTest, ProbePageCarriesTheMarkerInItsFirstEightyCharacters) {
    auto response = server->Client().Get("/v1/probe");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_NE(response->body.substr(0, 80).find(server::PROBE_MARKER), std::string::npos);
    // This server was started without a feed.
    EXPECT_EQ(server->Client().Get("/v1/feed")->status, 404);
}

TEST_P(LevelListsTest, ListAnswersAreNotModifiedUntilAWriteChangesWhatTheyShow) {
    auto owner = server->SignInAnonymously();
    ASSERT_EQ(server->Publish(owner, NumberedGrid(1)), 201);
    ASSERT_EQ(server->Publish(owner, NumberedGrid(2)), 201);
    const std::string key = ChecksumOf(NumberedGrid(1));
    // Each of these answers contains the play count of level 1, either directly or inside the
    // whole level, so one play has to change all five.
    const std::string reads[] = {"/v1/db/levels?orderBy=numberOfPlays&limitToLast=50",
                                 "/v1/db/levels?orderBy=timeCreated&limitToLast=50",
                                 "/v1/db/levels?orderBy=ownerID&equalTo=" + nlohmann::json(owner.uid).dump(),
                                 "/v1/db/levels/" + key, "/v1/db/levels/" + key + "/numberOfPlays"};
    auto client = server->Client();
    std::map<std::string, std::string> etags, bodies;
    for (const auto& path : reads) {
        // Twice: made afresh, then from the cache; both the same bytes and the same ETag.
        auto first = client.Get(path);
        auto again = client.Get(path);
        ASSERT_TRUE(first && again) << path;
        EXPECT_EQ(again->body, first->body) << path;
        EXPECT_EQ(again->get_header_value("ETag"), first->get_header_value("ETag")) << path;
        etags[path] = first->get_header_value("ETag");
        bodies[path] = first->body;
        // Sending back the ETag just received must give 304, with neither a body nor a
        // Content-Length.
        auto unchanged = Conditional(path, etags[path]);
        EXPECT_EQ(unchanged.status, 304) << path;
        EXPECT_TRUE(unchanged.body.empty()) << path;
        EXPECT_EQ(unchanged.head.find("Content-Length"), std::string::npos) << path;
        // If-None-Match may list several tags, and one match is enough. The W/ prefix of a weak
        // tag is ignored in the comparison.
        EXPECT_EQ(Conditional(path, "\"other\", W/" + etags[path]).status, 304) << path;
        EXPECT_EQ(Conditional(path, "\"other\"").status, 200) << path;
    }
    // The star matches whatever the current ETag is, so it gives 304 for a value that exists.
    EXPECT_EQ(Conditional("/v1/db/counters/levelsCounterIncrement", "*").status, 304);

    // One play of level 1 shows in every one of these answers.
    httplib::Headers play = {{"Authorization", "Bearer " + owner.token}};
    // Without If-Match the server does the adding itself, so the client need not know the current
    // count: 1 becomes 2.
    auto counted = client.Put("/v1/db/levels/" + key + "/numberOfPlays", play, server::INCREMENT_BODY, "application/json");
    ASSERT_TRUE(counted);
    ASSERT_EQ(counted->status, 200);
    EXPECT_EQ(counted->body, "2");
    for (const auto& path : reads) {
        // The old ETag is sent on purpose: a cached answer that had not been renewed would still
        // come back as 304 here.
        auto now = Conditional(path, etags[path]);
        EXPECT_EQ(now.status, 200) << path;
        EXPECT_NE(now.body, bodies[path]) << path;
        EXPECT_EQ(now.head.find("ETag: " + etags[path]), std::string::npos) << path;
    }
    // A new level moves the counter on; level 2 alone shows nothing of level 1's play.
    auto counter = client.Get("/v1/db/counters/levelsCounterIncrement");
    ASSERT_EQ(server->Publish(owner, NumberedGrid(3)), 201);
    // Two levels were published at the start, so the third brings the counter to 3, and its ETag
    // has to change with it.
    EXPECT_EQ(client.Get("/v1/db/counters/levelsCounterIncrement")->body, "3");
    EXPECT_NE(client.Get("/v1/db/counters/levelsCounterIncrement")->get_header_value("ETag"),
              counter->get_header_value("ETag"));
}

TEST_P(LevelListsTest, ConcurrentPlaysAreEachCountedOnceWithNoneRefused) {
    auto owner = server->SignInAnonymously();
    ASSERT_EQ(server->Publish(owner, NumberedGrid(4)), 201);
    const std::string path = "/v1/db/levels/" + ChecksumOf(NumberedGrid(4)) + "/numberOfPlays";
    constexpr int CLIENTS = 16, EACH = 100;
    // Each thread writes only to a list of its own, and the outer vector has its full size before
    // the first thread starts, so no lock is needed.
    std::vector<std::vector<int64_t>> seen(CLIENTS);
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        // The index is captured by value because the loop changes it while the threads run.
        // Everything else is captured by reference and outlives them, as they are joined before
        // the test ends.
        clients.emplace_back([&, c] {
            auto client = server->Client();
            httplib::Headers auth = {{"Authorization", "Bearer " + owner.token}};
            for (int i = 0; i < EACH; ++i) {
                auto r = client.Put(path, auth, server::INCREMENT_BODY, "application/json");
                // A failure is noted as a negative number, -412 for a status of 412 or -1 for no
                // response at all. Real counts are positive, so it makes the comparison below fail
                // and shows what went wrong.
                seen[size_t(c)].push_back(r && r->status == 200 ? std::stoll(r->body) : -(r ? r->status : 1));
            }
        });
    }
    // The lists may be read only after the last thread is done.
    for (auto& t : clients) t.join();
    // Every play got an answer of its own: the counts 2 to 1 + 1600, each once.
    std::vector<int64_t> all;
    for (const auto& counts : seen) all.insert(all.end(), counts.begin(), counts.end());
    std::sort(all.begin(), all.end());
    std::vector<int64_t> expected(CLIENTS * EACH);
    // Fills in 1600 values from 2 to 1601, as the level starts at 1 and the first play makes it 2.
    // A lost update would show as a number that occurs twice, a refused play as a negative one.
    std::iota(expected.begin(), expected.end(), 2);
    EXPECT_EQ(all, expected);
    EXPECT_EQ(Get(path), 1 + CLIENTS * EACH);
}

TEST_P(LevelListsTest, IncrementWithIfMatchKeepsTheConditionalRules) {
    auto owner = server->SignInAnonymously();
    ASSERT_EQ(server->Publish(owner, NumberedGrid(6)), 201);
    const std::string path = "/v1/db/levels/" + ChecksumOf(NumberedGrid(6)) + "/numberOfPlays";
    auto client = server->Client();
    std::string etag = client.Get(path)->get_header_value("ETag");
    httplib::Headers headers = {{"Authorization", "Bearer " + owner.token}, {"If-Match", etag}};
    auto first = client.Put(path, headers, server::INCREMENT_BODY, "application/json");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(first->body, "2");
    // The first play has changed the ETag, so the same header is stale now. An increment could be
    // applied to any count, yet with If-Match it is refused like any other write, and the count
    // stays at 2.
    auto stale = client.Put(path, headers, server::INCREMENT_BODY, "application/json");
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->status, 412);
    EXPECT_EQ(stale->body, "2");
}

PUSHBALL_ALL_BACKENDS(LevelListsTest);

}  // namespace
}  // namespace pb::test
