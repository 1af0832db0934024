// The multi-server set as scripts/cluster.sh starts it: PostgreSQL, three pushball-server
// processes and nginx in front. Whatever one server is told, the others answer; plays from many
// clients over all three are all kept; and a server killed in the middle of it all takes no
// acknowledged write with it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "server/CommunityApi.h"
#include "tests/server/TestServer.h"

namespace pb::test {
namespace {

using namespace std::chrono_literals;

// Both paths come from macros set by the build, so the test can run from any working directory.
const std::string kScript = std::string(PUSHBALL_SOURCE_DIR) + "/scripts/cluster.sh";
const std::string kServer = std::string(PUSHBALL_BINARY_DIR) + "/server/pushball-server";

// SetUp has the script start the set and reads from its cluster.env where the servers are. Tests
// then speak to one server directly through `servers`, or to whichever nginx picks through
// `proxy`. TearDown hands the same folder back to the script to stop everything.
class ClusterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("pushball-cluster-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left behind by an earlier process with the same id would otherwise mix its
        // files with those of this run.
        std::filesystem::remove_all(dir);
        // The assignment in front of the command sets the variable for the script alone. The
        // single quotes keep paths with spaces in one piece.
        std::string command = "PUSHBALL_SERVER='" + kServer + "' bash '" + kScript + "' start '" + dir.string() +
                              "' --servers 3";
        // The PostgreSQL of ./test.sh when there is one; the script starts its own otherwise.
        if (const char* postgres = std::getenv("PUSHBALL_TEST_POSTGRES")) command += std::string(" --postgres '") + postgres + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream env(dir / "cluster.env");
        std::string line;
        while (std::getline(env, line)) {
            // Splits at the first equals sign, so a value may contain more of them. A line without
            // one is skipped.
            auto equals = line.find('=');
            if (equals == std::string::npos) continue;
            std::string value = line.substr(equals + 1);
            // A value that opens with a quote loses its first and last character: "a b" in quotes
            // becomes a b, which the list of servers needs before it is split at spaces.
            if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
            settings[line.substr(0, equals)] = value;
        }
        std::istringstream urls(settings["PUSHBALL_CLUSTER_SERVERS"]);
        for (std::string url; urls >> url;) servers.push_back(url);
        ASSERT_EQ(servers.size(), 3u);
        proxy = settings["PUSHBALL_CLUSTER_URL"];
        ASSERT_FALSE(proxy.empty());
    }
    // Also runs when SetUp failed halfway, so servers that did start are stopped. Removal reports
    // through `ec` and cannot throw.
    void TearDown() override {
        std::string command = "bash '" + kScript + "' stop '" + dir.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Keeps one connection open over many requests and sends small ones without delay. The time
    // limits turn a server that went silent into a failed result instead of a thread that waits
    // for good.
    static httplib::Client ClientOf(const std::string& url) {
        httplib::Client client(url);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        client.set_connection_timeout(5);
        client.set_read_timeout(10);
        return client;
    }

    Account SignIn(const std::string& url) {
        auto response = ClientOf(url).Post("/v1/auth/anonymous");
        EXPECT_TRUE(response && response->status == 200);
        // Without an answer there is nothing to parse; the empty account lets the test go on to
        // report its failures.
        if (!response) return {};
        auto body = nlohmann::json::parse(response->body);
        return {body["uid"], body["token"]};
    }

    static int Publish(httplib::Client& client, const Account& who, int n) {
        auto response = client.Put("/v1/db/levels/" + ChecksumOf(NumberedGrid(n)), {{"Authorization", "Bearer " + who.token}},
                                   LevelBody(NumberedGrid(n), who.uid).dump(), "application/json");
        // -1 stands for no answer at all, so callers can compare a single number with 201 whether
        // the server refused or died.
        return response ? response->status : -1;
    }

    // The body and ETag `url` answers for `path` once its body is `expected` (10 s at most).
    static std::pair<std::string, std::string> Agreeing(const std::string& url, const std::string& path,
                                                        const std::string& expected) {
        auto client = ClientOf(url);
        std::pair<std::string, std::string> seen;
        for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
            // A failed request leaves the previous answer in place. When time runs out the last
            // one seen is returned, so the caller's comparison shows what the server was stuck on.
            if (auto response = client.Get(path)) seen = {response->body, response->get_header_value("ETag")};
            if (seen.first == expected) break;
            std::this_thread::sleep_for(5ms);
        }
        return seen;
    }

    std::filesystem::path dir;
    std::map<std::string, std::string> settings;
    std::vector<std::string> servers;
    std::string proxy;
};

// Writes go through two servers, then every address, the proxy included, is asked the same
// questions. Polling allows for the time a change needs to reach the others.
TEST_F(ClusterTest, WritesThroughOneServerAreReadThroughEveryOther) {
    Account owner = SignIn(servers[0]);
    auto first = ClientOf(servers[0]);
    for (int n = 0; n < 3; ++n) ASSERT_EQ(Publish(first, owner, n), 201);
    // A play counted through the second server, with the account the first one made.
    auto second = ClientOf(servers[1]);
    auto counted = second.Put("/v1/db/levels/" + ChecksumOf(NumberedGrid(1)) + "/numberOfPlays",
                              {{"Authorization", "Bearer " + owner.token}}, server::INCREMENT_BODY, "application/json");
    ASSERT_TRUE(counted);
    ASSERT_EQ(counted->status, 200);

    // Covers two orderings, a filter by owner, a single level and a counter. The uid is dumped as
    // JSON because the filter's value has to carry its quotes.
    const std::string paths[] = {"/v1/db/levels?orderBy=numberOfPlays&limitToLast=50",
                                 "/v1/db/levels?orderBy=timeCreated&limitToLast=50",
                                 "/v1/db/levels?orderBy=ownerID&equalTo=" + nlohmann::json(owner.uid).dump(),
                                 "/v1/db/levels/" + ChecksumOf(NumberedGrid(1)), "/v1/db/counters/levelsCounterIncrement"};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        // The server that took the last write gives the reference the others must arrive at.
        auto truth = second.Get(path);
        ASSERT_TRUE(truth);
        ASSERT_EQ(truth->status, 200);
        for (const auto& url : {servers[0], servers[1], servers[2], proxy}) {
            auto [body, etag] = Agreeing(url, path, truth->body);
            EXPECT_EQ(body, truth->body) << url;
            // Equal tags matter behind the proxy: a tag received from one server may be presented
            // to another with the next request.
            EXPECT_EQ(etag, truth->get_header_value("ETag")) << url;
        }
    }
    auto popular = nlohmann::json::parse(second.Get(paths[0])->body);
    ASSERT_EQ(popular.size(), 3u);
    // The list is in ascending order, so the most played level is last. It has 2 plays, one from
    // its upload and one counted above; the other two have 1.
    EXPECT_EQ(popular.back()["key"], ChecksumOf(NumberedGrid(1)));
    EXPECT_EQ(popular.back()["value"]["numberOfPlays"], 2);
}

// All clients raise the same number, so the three processes compete for one row. With the play of
// the upload the total must be 10001.
TEST_F(ClusterTest, TenThousandPlaysFromFiftyClientsOverThreeServersAreAllKept) {
    Account owner = SignIn(proxy);
    auto setup = ClientOf(proxy);
    ASSERT_EQ(Publish(setup, owner, 7), 201);
    const std::string path = "/v1/db/levels/" + ChecksumOf(NumberedGrid(7)) + "/numberOfPlays";
    constexpr int CLIENTS = 50, EACH = 200;
    std::atomic<int> answered{0}, refused{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        clients.emplace_back([&, c] {
            // Deals the clients out in turn: 17 each to the first two servers and 16 to the third.
            // Each thread has its own client and therefore its own connection.
            auto client = ClientOf(servers[size_t(c) % servers.size()]);
            httplib::Headers auth = {{"Authorization", "Bearer " + owner.token}};
            for (int i = 0; i < EACH; ++i) {
                auto r = client.Put(path, auth, server::INCREMENT_BODY, "application/json");
                (r && r->status == 200 ? answered : refused)++;
            }
        });
    }
    // Only after every thread has ended are the counters final and the stored number at rest.
    for (auto& t : clients) t.join();
    EXPECT_EQ(answered.load(), CLIENTS * EACH);
    EXPECT_EQ(refused.load(), 0);
    const std::string expected = std::to_string(1 + CLIENTS * EACH);
    for (const auto& url : {servers[0], servers[1], servers[2], proxy}) EXPECT_EQ(Agreeing(url, path, expected).first, expected) << url;
}

// A play cut off by the kill may or may not have been stored, so no exact total can be expected.
// What must hold is acknowledged <= kept <= attempted for plays, and that each acknowledged upload
// is there.
TEST_F(ClusterTest, ServerKilledMidRunLosesNoAcknowledgedWrite) {
    Account owner = SignIn(proxy);
    auto setup = ClientOf(proxy);
    ASSERT_EQ(Publish(setup, owner, 9), 201);
    const std::string path = "/v1/db/levels/" + ChecksumOf(NumberedGrid(9)) + "/numberOfPlays";
    constexpr int CLIENTS = 30, EACH = 150;
    std::atomic<int> acknowledged{0}, attempted{0}, failedOnVictim{0};
    std::mutex publishedMutex;
    std::set<int> published;  // levels whose upload was acknowledged
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        clients.emplace_back([&, c] {
            // A client whose server dies moves on to the next one, as a player's retry would.
            size_t at = size_t(c) % servers.size();
            // Held by pointer so that the loop can swap it for a client of another server.
            auto client = std::make_unique<httplib::Client>(ClientOf(servers[at]));
            httplib::Headers auth = {{"Authorization", "Bearer " + owner.token}};
            for (int i = 0; i < EACH; ++i) {
                bool ok;
                // Each client makes 10 uploads, at i = 0, 15 and so on to 135, and 140 plays. That
                // is 300 uploads and 4200 plays in all.
                if (i % 15 == 0) {
                    // Gives each upload a number of its own: client 2 at i = 15 takes 1000 + 300 +
                    // 15 = 1315, and client 3 starts at 1450. Two clients never upload the same
                    // grid.
                    int n = 1000 + c * EACH + i;
                    ok = Publish(*client, owner, n) == 201;
                    if (ok) {
                        std::lock_guard lock(publishedMutex);
                        published.insert(n);
                    }
                } else {
                    // Counted before the request is sent, while `acknowledged` is counted after
                    // its answer, so a play with an unknown fate lies between the two.
                    ++attempted;
                    auto r = client->Put(path, auth, server::INCREMENT_BODY, "application/json");
                    ok = r && r->status == 200;
                    if (ok) ++acknowledged;
                }
                // The failed write is not sent again; the loop goes on with the next one. A
                // repeated play could be stored twice and break the upper bound.
                if (!ok) {
                    // Has to come before `at` moves on. Index 2 is the third server, the one that
                    // is killed.
                    if (at == 2) ++failedOnVictim;
                    at = (at + 1) % servers.size();
                    client = std::make_unique<httplib::Client>(ClientOf(servers[at]));
                }
            }
        });
    }
    // Mid-run, the third server dies without a word.
    while (acknowledged < CLIENTS * EACH / 4) std::this_thread::sleep_for(1ms);
    int victim = 0;
    std::ifstream(dir / "server3.pid") >> victim;
    // Reading a missing or empty file leaves 0, and kill with 0 or a negative number would signal
    // whole groups of processes, this test among them.
    ASSERT_GT(victim, 0);
    // SIGKILL cannot be caught, so the server gets no chance to finish or save anything on its way
    // out.
    ASSERT_EQ(::kill(victim, SIGKILL), 0);
    for (auto& t : clients) t.join();
    EXPECT_GT(failedOnVictim.load(), 0) << "the kill came too late to cut anything short";

    // Every acknowledged play is kept; a play whose answer the kill swallowed may be too.
    auto survivor = ClientOf(servers[0]);
    // The final number is not known in advance, so there is no value to poll for; a short pause
    // and a single read take its place.
    std::this_thread::sleep_for(100ms);
    auto stored = survivor.Get(path);
    ASSERT_TRUE(stored);
    // Takes off the play that the upload brought with it.
    int64_t kept = std::stoll(stored->body) - 1;
    EXPECT_GE(kept, acknowledged.load());
    EXPECT_LE(kept, attempted.load());
    // Asking for the owner shows both that the level exists and that it is the one uploaded here.
    // The answer is JSON text, hence the comparison with the dumped uid.
    for (int n : published) {
        auto level = survivor.Get("/v1/db/levels/" + ChecksumOf(NumberedGrid(n)) + "/ownerID");
        ASSERT_TRUE(level);
        EXPECT_EQ(level->body, nlohmann::json(owner.uid).dump()) << n;
    }
}

}  // namespace
}  // namespace pb::test
