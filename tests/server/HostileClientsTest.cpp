// Clients that do not play fair: they trickle their requests in, flood the server with headers,
// send text the store cannot keep, or open more connections than it takes. Each is answered
// with its status, and everybody else is answered as usual meanwhile.
#include <atomic>
#include <thread>

#include "tests/server/BackendTest.h"
#include "tests/server/RawClient.h"

namespace pb::test {
namespace {

using namespace std::chrono_literals;

class HostileClientsTest : public BackendTest {
protected:
    // A server of its own with tighter limits than the default.
    std::unique_ptr<TestServer> Tight(std::chrono::milliseconds deadline, size_t maxConnections = 10000) {
        TestServerOptions options;
        options.limits.requestDeadline = deadline;
        options.limits.maxConnections = maxConnections;
        return std::make_unique<TestServer>(GetParam(), options);
    }
};

TEST_P(HostileClientsTest, SlowClientsDoNotHoldUpAnybodyElse) {
    auto owner = server->SignInAnonymously();
    ASSERT_EQ(server->Publish(owner, NumberedGrid(1)), 201);
    // More slow clients than the server has threads of any kind, each in the middle of a
    // request that it sends one header line at a time.
    constexpr int SLOW = 64;
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < SLOW; ++i) {
        slow.push_back(std::make_unique<RawClient>(server->Port()));
        ASSERT_TRUE(slow.back()->Send("GET /v1/db/counters/levelsCounterIncrement HTTP/1.1\r\nHost: x\r\n"));
    }
    std::atomic<bool> trickling{true};
    std::thread trickle([&] {
        for (int line = 0; trickling; ++line) {
            for (auto& client : slow) client->Send("X-Line-" + std::to_string(line) + ": slow\r\n");
            std::this_thread::sleep_for(100ms);
        }
    });

    auto client = server->Client();
    for (int i = 0; i < 20; ++i) {
        auto list = client.Get("/v1/db/levels?orderBy=numberOfPlays&limitToLast=50");
        ASSERT_TRUE(list);
        EXPECT_EQ(list->status, 200);
        auto fresh = server->Client().Post("/v1/auth/anonymous");
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->status, 200);
    }
    trickling = false;
    trickle.join();

    // The slow ones were still being served all along: once they finish, each gets its answer.
    for (auto& c : slow) {
        ASSERT_TRUE(c->Send("\r\n"));
        auto answer = c->Read();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->body, "1");
    }
}

TEST_P(HostileClientsTest, RequestStillArrivingAtTheDeadlineIsAnsweredTimeoutAndClosed) {
    auto tight = Tight(500ms);
    RawClient client(tight->Port());
    ASSERT_TRUE(client.Send("GET /v1/probe HTTP/1.1\r\n"));
    std::optional<RawResponse> answer;
    // A header line every 100 ms for up to ten seconds; the server's patience is half a second.
    for (int line = 0; line < 100 && !answer; ++line) {
        if (!client.Send("X-Line: " + std::to_string(line) + "\r\n")) break;
        answer = client.Read(100ms);
    }
    if (!answer) answer = client.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 408);
    EXPECT_TRUE(answer->Closes());
    EXPECT_TRUE(client.ClosedWithin(10s));
    // A client that keeps to the deadline is served by the same server.
    EXPECT_EQ(tight->Client().Get("/v1/probe")->status, 200);
}

TEST_P(HostileClientsTest, HundredThousandHeadersAreRefusedAndTheServerServesOn) {
    RawClient client(server->Port());
    std::thread flood([&] {
        std::string chunk;
        if (!client.Send("GET /v1/probe HTTP/1.1\r\n")) return;
        for (int i = 0; i < 100000; ++i) {
            chunk += "X-Flood-" + std::to_string(i) + ": " + std::string(40, 'f') + "\r\n";
            // The server stops reading early; a refused send ends the flood.
            if (chunk.size() > 16384) {
                if (!client.Send(chunk)) return;
                chunk.clear();
            }
        }
        client.Send(chunk + "\r\n");
    });
    auto answer = client.Read();
    flood.join();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 431);
    EXPECT_TRUE(answer->Closes());
    EXPECT_EQ(server->Client().Get("/v1/probe")->status, 200);
}

TEST_P(HostileClientsTest, TextThatIsNotUtf8OrHoldsANulIsRefusedWith400) {
    auto owner = server->SignInAnonymously();
    struct Case {
        const char* name;
        std::string method;
        std::string target;
        std::string body;
    };
    auto upload = [&](const std::string& field, const std::string& rawJsonText) {
        auto body = LevelBody(NumberedGrid(5), owner.uid).dump();
        std::string marker = "\"" + field + "\":\"";
        auto at = body.find(marker) + marker.size();
        return body.substr(0, at) + rawJsonText + body.substr(body.find('"', at));
    };
    const std::string level = "/v1/db/levels/" + ChecksumOf(NumberedGrid(5));
    const Case cases[] = {
        {"InvalidByteInQuery", "GET", "/v1/db/levels?orderBy=ownerID&equalTo=%22%FF%22", ""},
        {"NulInQuery", "GET", "/v1/db/levels?orderBy=ownerID&equalTo=%22a%00b%22", ""},
        {"EscapedNulInQuery", "GET", "/v1/db/levels?orderBy=title&equalTo=%22a%5Cu0000b%22", ""},
        {"OverlongSlash", "GET", "/v1/db/levels?orderBy=ownerID&equalTo=%22%C0%AF%22", ""},
        {"EncodedSurrogate", "GET", "/v1/db/levels?orderBy=ownerID&equalTo=%22%ED%A0%80%22", ""},
        {"LoneSurrogateEscape", "GET", "/v1/db/levels?orderBy=title&equalTo=%22%5Cud800%22", ""},
        {"InvalidByteInParameterName", "GET", "/v1/db/levels?%FF=1", ""},
        {"InvalidByteInPath", "GET", "/v1/db/levels/%FF", ""},
        {"NulInPath", "GET", "/v1/db/levels/a%00b", ""},
        {"MalformedEscape", "GET", "/v1/db/levels?orderBy=%G1", ""},
        {"InvalidByteInTitle", "PUT", level, upload("title", "Level \xff\xfe")},
        {"EscapedNulInTitle", "PUT", level, upload("title", "a\\u0000b")},
        {"RawNulInOwnerName", "PUT", level, upload("ownerName", std::string("a\0b", 3))},
        {"InvalidByteInSignInBody", "POST", "/v1/auth/anonymous", "\xc3"},
    };
    const std::string before = server->Client().Get("/v1/db")->body;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(server->Port());
        std::string request = c.method + " " + c.target + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                              owner.token + "\r\nContent-Length: " + std::to_string(c.body.size()) + "\r\n\r\n" + c.body;
        ASSERT_TRUE(client.Send(request));
        auto answer = client.Read();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400) << answer->body;
        EXPECT_TRUE(nlohmann::json::parse(answer->body, nullptr, false).contains("error")) << answer->body;
    }
    EXPECT_EQ(server->Client().Get("/v1/db")->body, before);
}

TEST_P(HostileClientsTest, ConnectionsBeyondTheBoundWaitForRoomInsteadOfCuttingOthersShort) {
    auto tight = Tight(1000ms, 4);
    {
        // Four kept-alive connections, idle after one request each, fill the server up.
        std::vector<std::unique_ptr<RawClient>> idle;
        for (int i = 0; i < 4; ++i) {
            idle.push_back(std::make_unique<RawClient>(tight->Port()));
            ASSERT_TRUE(idle.back()->Send("GET /v1/probe HTTP/1.1\r\n\r\n"));
            ASSERT_TRUE(idle.back()->Read());
        }
        // A newcomer gets in: an idle connection is let go to make room for it.
        RawClient newcomer(tight->Port());
        ASSERT_TRUE(newcomer.Send("GET /v1/probe HTTP/1.1\r\n\r\n"));
        auto answer = newcomer.Read();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
    }

    // Four connections in the middle of a request are never cut short for a newcomer: it waits
    // until they are done (here: refused at their deadline), and is served then.
    std::vector<std::unique_ptr<RawClient>> busy;
    for (int i = 0; i < 4; ++i) {
        busy.push_back(std::make_unique<RawClient>(tight->Port()));
        ASSERT_TRUE(busy.back()->Send("GET /v1/probe HTTP/1.1\r\nX-Half: "));
    }
    std::this_thread::sleep_for(200ms);  // let them all be taken in before the newcomer comes
    RawClient waiting(tight->Port());
    ASSERT_TRUE(waiting.Send("GET /v1/probe HTTP/1.1\r\n\r\n"));
    for (auto& c : busy) {
        auto refused = c->Read();
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 408);
    }
    auto served = waiting.Read();
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
}

TEST_P(HostileClientsTest, PipelinedRequestsAndExpectContinueAreAnsweredInOrder) {
    auto owner = server->SignInAnonymously();
    RawClient client(server->Port());
    ASSERT_TRUE(client.Send("GET /v1/probe HTTP/1.1\r\n\r\nGET /v1/db/counters/levelsCounterIncrement HTTP/1.1\r\n\r\n"));
    auto first = client.Read();
    auto second = client.Read();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->body.find("pushball community"), std::string::npos);
    EXPECT_EQ(second->body, "0");

    std::string body = LevelBody(NumberedGrid(8), owner.uid).dump();
    ASSERT_TRUE(client.Send("PUT /v1/db/levels/" + ChecksumOf(NumberedGrid(8)) + " HTTP/1.1\r\nAuthorization: Bearer " +
                            owner.token + "\r\nExpect: 100-continue\r\nContent-Length: " + std::to_string(body.size()) +
                            "\r\n\r\n"));
    auto go = client.Read();
    ASSERT_TRUE(go);
    EXPECT_EQ(go->status, 100);
    ASSERT_TRUE(client.Send(body));
    auto stored = client.Read();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status, 201);
}

PUSHBALL_ALL_BACKENDS(HostileClientsTest);

}  // namespace
}  // namespace pb::test
