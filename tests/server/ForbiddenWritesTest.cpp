// Every write a player may not make is refused with its status and leaves the tree as it was.
#include <functional>
#include <string>

#include "level/LevelInfo.h"
#include "server/CommunityApi.h"
#include "tests/server/BackendTest.h"

namespace pb::test {
namespace {

using nlohmann::ordered_json;

// What each case may use: the owner of an existing level, another player, and that level.
struct Scene {
    Account owner, other;
    // The grids have to be declared before the keys, whose initialisers compute checksums from
    // them.
    LevelGrid ownedGrid = NumberedGrid(1), freshGrid = NumberedGrid(2);
    std::string ownedKey = ChecksumOf(ownedGrid), freshKey = ChecksumOf(freshGrid);
    std::string playsETag;  // the ETag of the owned level's play count
};

// The constructor's defaults let a case leave out what it does not send: an empty token or
// `ifMatch` means that the header is absent, not that it is empty.
struct Attempt {
    Attempt(std::string method, std::string path, std::string body, std::string token = "", std::string ifMatch = "")
        : method(std::move(method)), path(std::move(path)), body(std::move(body)), token(std::move(token)),
          ifMatch(std::move(ifMatch)) {}
    std::string method;
    std::string path;
    std::string body;
    std::string token;  // empty: no Authorization header
    std::string ifMatch;
};

// `make` is called only when the test runs, because tokens, uids and the ETag do not exist until a
// server has handed them out.
struct ForbiddenCase {
    const char* name;
    int status;
    std::function<Attempt(const Scene&)> make;
};

// A fresh level by `who` with one change to its body.
Attempt Upload(const Scene& s, const Account& who, const std::function<void(ordered_json&)>& change) {
    // The path's key always comes from the unchanged fresh grid, whatever `change` does to the
    // body. Cases that need another key build their attempt themselves.
    ordered_json body = LevelBody(s.freshGrid, who.uid);
    change(body);
    return {"PUT", "/v1/db/levels/" + s.freshKey, body.dump(), who.token};
}

// Counts as the other player, not the owner, since playing someone else's level is allowed and the
// refusal must come from the body, the ETag or the token.
Attempt CountPlay(const Scene& s, const std::string& body, const std::string& ifMatch) {
    return {"PUT", "/v1/db/levels/" + s.ownedKey + "/numberOfPlays", body, s.other.token, ifMatch};
}

// Each case takes a write that would be accepted and spoils one thing, so that its status can be
// traced to one rule. A new case should keep to that: with two faults, the server may answer for
// the other one.
const ForbiddenCase CASES[] = {
    {"KeyNotHexadecimal", 400,
     [](const Scene& s) {
         // The body names the same bad key as the path, so the two agree and only the letters,
         // which are no hexadecimal digits, are at fault.
         ordered_json body = LevelBody(s.freshGrid, s.other.uid);
         body["checksum"] = std::string(32, 'g');
         return Attempt{"PUT", "/v1/db/levels/" + std::string(32, 'g'), body.dump(), s.other.token};
     }},
    {"KeyInCapitals", 400,
     [](const Scene& s) {
         // The body stays that of a proper upload with its checksum in small letters; only the key
         // in the path changes.
         std::string key = s.freshKey;
         for (auto& c : key) c = char(std::toupper(c));
         return Attempt{"PUT", "/v1/db/levels/" + key, LevelBody(s.freshGrid, s.other.uid).dump(), s.other.token};
     }},
    {"ChecksumIsNotTheKey", 400,
     [](const Scene& s) { return Upload(s, s.other, [&](auto& b) { b["checksum"] = ChecksumOf(NumberedGrid(3)); }); }},
    {"ChecksumDoesNotMatchTheGrid", 400,
     [](const Scene& s) {
         ordered_json body = LevelBody(s.freshGrid, s.other.uid);
         // Path and body agree on the checksum of grid 3, but the text is that of grid 2.
         // Comparing the two names is not enough to notice; the server has to compute the checksum
         // from the grid.
         std::string wrong = ChecksumOf(NumberedGrid(3));
         body["checksum"] = wrong;
         return Attempt{"PUT", "/v1/db/levels/" + wrong, body.dump(), s.other.token};
     }},
    {"GridTextIsNotALevel", 400,
     [](const Scene& s) { return Upload(s, s.other, [](auto& b) { b["dataAsString"] = "{1, 2, 3},\n"; }); }},
    {"GridTextGoesOnAfterItsNumbers", 400,
     [](const Scene& s) {
         // The text begins with a complete, valid grid, so a reader that stops after the last
         // number it needs would let this pass.
         return Upload(s, s.other, [&](auto& b) { b["dataAsString"] = LevelInfo::LevelToString(s.freshGrid) + "999"; });
     }},
    {"LevelWithoutAGoal", 400,
     [](const Scene& s) {
         // Its own key and checksum, every check but the rules' passed: the goal became a cell.
         LevelGrid noGoal = s.freshGrid;
         noGoal[0][0] = 200;
         ordered_json body = LevelBody(noGoal, s.other.uid);
         return Attempt{"PUT", "/v1/db/levels/" + ChecksumOf(noGoal), body.dump(), s.other.token};
     }},
    {"AnotherPlayersLevel", 403,
     [](const Scene& s) {
         // The body names the caller as owner and is valid in itself. What is refused is
         // overwriting a level that belongs to someone else.
         return Attempt{"PUT", "/v1/db/levels/" + s.ownedKey, LevelBody(s.ownedGrid, s.other.uid).dump(), s.other.token};
     }},
    {"OwnerIsNotTheCaller", 403,
     [](const Scene& s) { return Upload(s, s.other, [&](auto& b) { b["ownerID"] = s.owner.uid; }); }},
    {"PlaysNotOneOnUpload", 400, [](const Scene& s) { return Upload(s, s.other, [](auto& b) { b["numberOfPlays"] = 9; }); }},
    {"MovesZero", 400, [](const Scene& s) { return Upload(s, s.other, [](auto& b) { b["moves"] = 0; }); }},
    {"MovesAsText", 400, [](const Scene& s) { return Upload(s, s.other, [](auto& b) { b["moves"] = "3"; }); }},
    {"MovesBeyondRange", 400,
     [](const Scene& s) { return Upload(s, s.other, [](auto& b) { b["moves"] = 18446744073709551615ull; }); }},
    {"TimeCreatedNotThePlaceholder", 400,
     [](const Scene& s) { return Upload(s, s.other, [](auto& b) { b["timeCreated"] = 5; }); }},
    {"TenthMember", 400, [](const Scene& s) { return Upload(s, s.other, [](auto& b) { b["data"] = {1, 2}; }); }},
    {"MissingMember", 400, [](const Scene& s) { return Upload(s, s.other, [](auto& b) { b.erase("message"); }); }},
    {"TitleTooLong", 400,
     [](const Scene& s) { return Upload(s, s.other, [](auto& b) { b["title"] = std::string(300, 'x'); }); }},
    {"BodyTooLarge", 413,
     [](const Scene& s) { return Upload(s, s.other, [](auto& b) { b["message"] = std::string(20000, 'x'); }); }},
    {"MalformedJson", 400,
     [](const Scene& s) { return Attempt{"PUT", "/v1/db/levels/" + s.freshKey, "{\"checksum\": ", s.other.token}; }},
    {"NoToken", 401,
     [](const Scene& s) { return Attempt{"PUT", "/v1/db/levels/" + s.freshKey, LevelBody(s.freshGrid, s.other.uid).dump()}; }},
    {"WrongToken", 401,
     [](const Scene& s) {
         // Here a token is sent, unlike in the case before, but it is not one that the server gave
         // to either player.
         return Attempt{"PUT", "/v1/db/levels/" + s.freshKey, LevelBody(s.freshGrid, s.other.uid).dump(),
                        std::string(64, 'a')};
     }},
    {"PlaysRaisedByTwo", 403, [](const Scene& s) { return CountPlay(s, "3", s.playsETag); }},
    {"PlaysLowered", 403, [](const Scene& s) { return CountPlay(s, "0", s.playsETag); }},
    {"PlaysWithoutIfMatch", 428, [](const Scene& s) { return CountPlay(s, "2", ""); }},
    {"PlaysAsText", 400, [](const Scene& s) { return CountPlay(s, "\"2\"", s.playsETag); }},
    {"PlaysIncrementedByTwo", 400,
     [](const Scene& s) { return CountPlay(s, R"({".sv":{"increment":2}})", ""); }},
    {"PlaysSetToTheServerTime", 400, [](const Scene& s) { return CountPlay(s, R"({".sv":"timestamp"})", ""); }},
    {"IncrementWithoutToken", 401,
     [](const Scene& s) {
         // An increment needs no If-Match, so with the token cleared nothing else is missing from
         // the request.
         Attempt a = CountPlay(s, server::INCREMENT_BODY, "");
         a.token.clear();
         return a;
     }},
    {"IncrementOfAbsentLevel", 404,
     [](const Scene& s) {
         Attempt a = CountPlay(s, server::INCREMENT_BODY, "");
         // The fresh level has a valid key but is not uploaded until all cases are done, so it is
         // absent for each of them.
         a.path = "/v1/db/levels/" + s.freshKey + "/numberOfPlays";
         return a;
     }},
    {"PlaysWithoutToken", 401,
     [](const Scene& s) {
         // The value and the ETag are right for the next play, which leaves the missing token as
         // the only reason to refuse.
         Attempt a = CountPlay(s, "2", s.playsETag);
         a.token.clear();
         return a;
     }},
    {"PlaysOfAbsentLevel", 404,
     [](const Scene& s) {
         // The ETag is that of the existing level; the absence of this one has to be reported all
         // the same.
         Attempt a = CountPlay(s, "2", s.playsETag);
         a.path = "/v1/db/levels/" + s.freshKey + "/numberOfPlays";
         return a;
     }},
    {"Counter", 403,
     [](const Scene& s) { return Attempt{"PUT", "/v1/db/counters/levelsCounterIncrement", "100", s.owner.token}; }},
    {"AllLevelsAtOnce", 403, [](const Scene& s) { return Attempt{"PUT", "/v1/db/levels", "{}", s.owner.token}; }},
    {"OneMemberOfALevel", 403,
     [](const Scene& s) { return Attempt{"PUT", "/v1/db/levels/" + s.ownedKey + "/title", "\"x\"", s.owner.token}; }},
    {"PathOutsideTheTree", 403, [](const Scene& s) { return Attempt{"PUT", "/v1/db/players/x", "{}", s.owner.token}; }},
    {"DeleteALevel", 405,
     [](const Scene& s) { return Attempt{"DELETE", "/v1/db/levels/" + s.ownedKey, "", s.owner.token}; }},
};

class ForbiddenWritesTest : public BackendTest {};

// All cases share one server and one scene. This works because a refused write changes nothing,
// which is checked after each of them.
TEST_P(ForbiddenWritesTest, EachIsRefusedWithItsStatusAndChangesNothing) {
    Scene scene;
    scene.owner = server->SignInAnonymously();
    scene.other = server->SignInAnonymously();
    // Publishing comes first: the ETag and the tree read below must already include the owned
    // level.
    ASSERT_EQ(server->Publish(scene.owner, scene.ownedGrid), 201);
    auto client = server->Client();
    // Read once and used to the end. It stays current only while the play count is untouched, so a
    // case that slipped through would also spoil those after it.
    scene.playsETag = client.Get("/v1/db/levels/" + scene.ownedKey + "/numberOfPlays")->get_header_value("ETag");
    // The whole tree as text, so a change anywhere in it shows, not just at the path a case wrote
    // to.
    const std::string before = client.Get("/v1/db")->body;

    for (const auto& c : CASES) {
        SCOPED_TRACE(c.name);
        Attempt a = c.make(scene);
        httplib::Headers headers;
        if (!a.token.empty()) headers.emplace("Authorization", "Bearer " + a.token);
        if (!a.ifMatch.empty()) headers.emplace("If-Match", a.ifMatch);
        // Any method other than DELETE is sent as a PUT, so a case with a third method needs a
        // branch of its own here.
        auto response = a.method == "DELETE" ? client.Delete(a.path, headers)
                                             : client.Put(a.path, headers, a.body, "application/json");
        // Stops the test when no answer came, since the lines below read from the response.
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, c.status) << response->body;
        // A body over the size limit is exempt: its answer need not be JSON, and parsing other
        // text would throw.
        if (response->status != 413) {
            EXPECT_TRUE(nlohmann::json::parse(response->body).contains("error"));
        }
        // Compared inside the loop, so the trace names the very case that changed something.
        EXPECT_EQ(client.Get("/v1/db")->body, before);
    }

    // The same writes made properly go through, so the refusals above were about the fault.
    EXPECT_EQ(server->Publish(scene.other, scene.freshGrid), 201);
    // The count is still 1 and its ETag still the one read at the start, so writing 2 is the
    // proper next step. It would fail had any case above moved the number.
    httplib::Headers count = {{"Authorization", "Bearer " + scene.other.token}, {"If-Match", scene.playsETag}};
    EXPECT_EQ(client.Put("/v1/db/levels/" + scene.ownedKey + "/numberOfPlays", count, "2", "application/json")->status,
              200);
}

PUSHBALL_ALL_BACKENDS(ForbiddenWritesTest);

}  // namespace
}  // namespace pb::test
