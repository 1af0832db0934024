// The community server's HTTP API, apart from the transport: one request in, one response out.
//
//   POST /v1/auth/anonymous                  a new anonymous account {"uid", "token"}
//   GET  /v1/auth/user                       the caller's account, from its bearer token
//   GET  /v1/db/<path>[?orderBy&limitToLast&equalTo]   the value at the path, with an ETag
//   PUT  /v1/db/levels/<checksum>            upload a level (owner only)
//   PUT  /v1/db/levels/<checksum>/numberOfPlays   one more play: {".sv": {"increment": 1}}
//                                            (counted in the store, never refused for a race),
//                                            or the value read plus one with If-Match its ETag
//   GET  /v1/probe, GET /v1/feed             the connectivity page and the catalogue feed
//   /v1/games/...                            the game services (server/GamesApi.h)
//
// Reads are public; every write needs "Authorization: Bearer <token>". A path, query or body
// that is not UTF-8 text, or holds a NUL, is refused with 400 before anything reads it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/AnswerCache.h"
#include "server/LevelStore.h"

namespace pb::server {

struct ApiRequest {
    std::string method;
    std::string path;  // decoded, without the query
    std::map<std::string, std::string> params;
    std::string authorization;  // the Authorization header, empty when absent
    std::string ifMatch;
    std::string body;
};

struct ApiResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::string etag;  // empty: no ETag header
};

// An answer {"error": ...} with the status.
ApiResponse ApiError(int status, const std::string& error);

// The page /v1/probe answers; the marker the game looks for sits within its first 80 characters.
inline constexpr const char* PROBE_MARKER = "pushball community";

// The body that asks the store to count one more play.
inline constexpr const char* INCREMENT_BODY = R"({".sv":{"increment":1}})";

class GamesApi;
class PlayCounter;

class CommunityApi {
public:
    // `feedFile` empty: /v1/feed answers 404.
    CommunityApi(LevelStore& store, PlayCounter& plays, std::string feedFile);
    ~CommunityApi();

    // `done` is called once: mostly before Handle returns, for a play count when the store
    // has written it (on this thread or on the one writing the plays of that level).
    void Handle(const ApiRequest& request, std::function<void(ApiResponse)> done);
    // The same, waiting for the answer.
    ApiResponse Handle(const ApiRequest& request);

    // What a successful answer to this read shows, when it may be kept and served again until
    // the store changes; none for answers made afresh each time.
    static std::optional<AnswerScope> ScopeOf(const ApiRequest& request);

    // The server's clock in milliseconds since 1970; tests may pin it.
    std::function<int64_t()> nowMillis;

private:
    ApiResponse Read(const std::vector<std::string>& path, const ApiRequest& request);
    ApiResponse Write(const std::vector<std::string>& path, const std::string& caller, const ApiRequest& request);
    ApiResponse WriteLevel(const std::string& key, const std::string& caller, const ApiRequest& request);
    void WritePlayCount(const std::string& key, const ApiRequest& request, std::function<void(ApiResponse)>& done);
    ApiResponse SignInAnonymously();
    ApiResponse CurrentUser(const ApiRequest& request);
    ApiResponse Feed() const;
    std::optional<std::string> Caller(const ApiRequest& request);

    LevelStore& store_;
    PlayCounter& plays_;
    std::string feedFile_;
    std::unique_ptr<GamesApi> games_;
};

}  // namespace pb::server
