// The community lists, the counter, the duplicate check and the server time, on a real server.
#include <algorithm>
#include <vector>

#include "server/CommunityApi.h"
#include "tests/server/BackendTest.h"

namespace pb::test {
namespace {

struct Published {
    std::string key;
    std::string owner;
    int64_t plays;
    int64_t time;
};

class LevelListsTest : public BackendTest {
protected:
    // 60 levels from three players, published one second apart, with play counts that are
    // neither in publishing order nor in key order (and a few ties, settled by key).
    void PublishSixty() {
        Account players[3] = {server->SignInAnonymously(), server->SignInAnonymously(), server->SignInAnonymously()};
        for (int i = 0; i < 60; ++i) {
            server->nowMillis += 1000;
            const Account& owner = players[i % 3];
            ASSERT_EQ(server->Publish(owner, NumberedGrid(i)), 201);
            std::string key = ChecksumOf(NumberedGrid(i));
            int64_t plays = 1 + (i * 37) % 45;
            ASSERT_EQ(server->Store().SetPlayCount(key, 1, plays), server::PlayCountOutcome::Updated);
            published.push_back({key, owner.uid, plays, server->nowMillis.load()});
        }
        owners = {players[0].uid, players[1].uid, players[2].uid};
    }

    static std::vector<std::string> Keys(const nlohmann::json& list) {
        std::vector<std::string> keys;
        for (const auto& item : list) keys.push_back(item["key"]);
        return keys;
    }

    std::vector<Published> published;
    std::vector<std::string> owners;
};

TEST_P(LevelListsTest, PopularListIsTheFiftyMostPlayedInAscendingOrder) {
    PublishSixty();
    auto list = Get("/v1/db/levels?orderBy=numberOfPlays&limitToLast=50");
    auto expected = published;
    std::sort(expected.begin(), expected.end(), [](const Published& a, const Published& b) {
        return a.plays != b.plays ? a.plays < b.plays : a.key < b.key;
    });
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
        EXPECT_EQ(list[i]["key"], published[10 + i].key) << i;
        EXPECT_EQ(list[i]["value"]["timeCreated"], published[10 + i].time) << i;
    }
}

TEST_P(LevelListsTest, OwnListHoldsExactlyThePlayersLevels) {
    PublishSixty();
    std::vector<std::string> mine;
    for (const auto& level : published)
        if (level.owner == owners[1]) mine.push_back(level.key);
    std::sort(mine.begin(), mine.end());
    auto list = Get("/v1/db/levels?orderBy=ownerID&equalTo=" + nlohmann::json(owners[1]).dump());
    EXPECT_EQ(Keys(list), mine);

    Account newcomer = server->SignInAnonymously();
    EXPECT_EQ(Get("/v1/db/levels?orderBy=ownerID&equalTo=" + nlohmann::json(newcomer.uid).dump()),
              nlohmann::json::array());
}

TEST_P(LevelListsTest, CounterCountsNewLevelsOnly) {
    EXPECT_EQ(Get("/v1/db/counters/levelsCounterIncrement"), 0);
    PublishSixty();
    EXPECT_EQ(Get("/v1/db/counters/levelsCounterIncrement"), 60);
    // The owner replacing a level is not a new level.
    auto owner = server->SignInAnonymously();
    ASSERT_EQ(server->Publish(owner, NumberedGrid(1000), "First"), 201);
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
    EXPECT_TRUE(Get("/v1/db/levels/" + ChecksumOf(NumberedGrid(8))).is_null());
}

TEST_P(LevelListsTest, LevelComesBackWithTheNineMembersInOrderAndTheServerTime) {
    auto owner = server->SignInAnonymously();
    server->nowMillis = 1766448000123;
    ASSERT_EQ(server->Publish(owner, NumberedGrid(3), "Timed"), 201);
    auto response = server->Client().Get("/v1/db/levels/" + ChecksumOf(NumberedGrid(3)));
    ASSERT_TRUE(response);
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
    auto counted = client.Put(path, headers, "2", "application/json");
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->status, 200);

    // The same ETag again is stale now: 412 with the value and ETag to run the handler on.
    auto stale = client.Put(path, headers, "2", "application/json");
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->status, 412);
    EXPECT_EQ(stale->body, "2");
    auto now = client.Get(path);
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

PUSHBALL_ALL_BACKENDS(LevelListsTest);

}  // namespace
}  // namespace pb::test
