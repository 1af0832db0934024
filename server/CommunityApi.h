// The community server's HTTP API, apart from the transport: one request in, one response out.
//
//   POST /v1/auth/anonymous                  a new anonymous account {"uid", "token"}
//   GET  /v1/auth/user                       the caller's account, from its bearer token
//   GET  /v1/db/<path>[?orderBy&limitToLast&equalTo]   the value at the path, with an ETag
//   PUT  /v1/db/levels/<checksum>            upload a level (owner only)
//   PUT  /v1/db/levels/<checksum>/numberOfPlays   one more play, If-Match the value read
//   GET  /v1/probe, GET /v1/feed             the connectivity page and the catalogue feed
//
// Reads are public; every write needs "Authorization: Bearer <token>".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

// The page /v1/probe answers; the marker the game looks for sits within its first 80 characters.
inline constexpr const char* PROBE_MARKER = "pushball community";

class CommunityApi {
public:
    // `feedFile` empty: /v1/feed answers 404.
    CommunityApi(LevelStore& store, std::string feedFile);

    ApiResponse Handle(const ApiRequest& request);

    // The server's clock in milliseconds since 1970; tests may pin it.
    std::function<int64_t()> nowMillis;

private:
    ApiResponse Read(const std::vector<std::string>& path, const ApiRequest& request);
    ApiResponse Write(const std::vector<std::string>& path, const ApiRequest& request);
    ApiResponse WriteLevel(const std::string& key, const std::string& caller, const ApiRequest& request);
    ApiResponse WritePlayCount(const std::string& key, const ApiRequest& request);
    ApiResponse SignInAnonymously();
    ApiResponse CurrentUser(const ApiRequest& request);
    ApiResponse Feed() const;
    std::optional<std::string> Caller(const ApiRequest& request);

    LevelStore& store_;
    std::string feedFile_;
};

}  // namespace pb::server
