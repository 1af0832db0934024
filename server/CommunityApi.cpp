/*
 * Turns one request into one answer: the text is checked, the path picks a handler, and the result
 * goes to the callback. Reads build JSON from the store and tag it with a digest of that JSON,
 * which a client can send back to show which value it last saw. Writes need a caller found from
 * the bearer token; a level upload is answered before Handle returns, while a play count may be
 * answered later from another thread. A store failure that throws inside Handle becomes a 503.
 * ScopeOf has to follow the same path rules as Read, since it names what Read's answer depends on.
 */
#include "server/CommunityApi.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Crypto.h"
#include "server/AccessTokens.h"
#include "server/GamesApi.h"
#include "server/LevelWriteCheck.h"
#include "server/PlayCounter.h"
#include "server/RequestText.h"

namespace pb::server {
namespace {

using nlohmann::ordered_json;

// The 400 message in Read spells this number out, so the two have to change together.
constexpr int MAX_LIMIT_TO_LAST = 1000;

// Members set one by one: nlohmann's initializer lists copy every value twice, and the
// popular list builds fifty of these per request.
ordered_json LevelJson(const StoredLevel& level) {
    // The members keep this order in the JSON text, and the ETag is made from that text: moving a
    // line would give unchanged levels new tags. MemberOf looks names up in this object, so a
    // member added here also becomes readable at its own path.
    ordered_json object = ordered_json::object();
    object["checksum"] = level.checksum;
    object["dataAsString"] = level.dataAsString;
    object["ownerName"] = level.ownerName;
    object["ownerID"] = level.ownerID;
    object["moves"] = level.moves;
    object["timeCreated"] = level.timeCreated;
    object["title"] = level.title;
    object["numberOfPlays"] = level.numberOfPlays;
    object["message"] = level.message;
    return object;
}

// The ETag of a value is a digest of its JSON text: any change to the value changes it.
std::string ETagOf(const std::string& jsonText) { return "\"" + crypto::Md5Hex(jsonText) + "\""; }

// Body and tag come from the same text, so equal values get equal tags whichever path they were
// read from. dump() throws on text that is not UTF-8.
ApiResponse Value(const ordered_json& value, int status = 200) {
    ApiResponse response;
    response.status = status;
    response.body = value.dump();
    response.etag = ETagOf(response.body);
    return response;
}

ApiResponse Error(int status, const std::string& error) { return ApiError(status, error); }

// Empty parts are dropped, so extra slashes make no difference: "/levels//abc/" gives levels and
// abc, and "/" gives no parts, which Read takes as the root.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// The whole text must be the number: "20" gives 20, while "20x", "+20", an empty text and a number
// too large for int give none. A minus sign is accepted, so the range is left to the caller.
std::optional<int> ParseCount(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The member of a level named by the last path part, or null when there is no such member.
ordered_json MemberOf(const StoredLevel& level, const std::string& member) {
    // Picking from the whole level object gives a member read alone the same JSON form it has
    // inside the level. Read sends the null for an unknown name with status 200.
    ordered_json object = LevelJson(level);
    return object.contains(member) ? object[member] : ordered_json(nullptr);
}

// Text the store keeps must be UTF-8 without NUL; so must everything a query compares with.
bool IsCleanRequest(const ApiRequest& request) {
    if (!IsCleanText(request.path) || !IsCleanText(request.body)) return false;
    // Names are checked as well as values, because Read quotes an unknown parameter name in its
    // error, and that text has to be dumped as JSON.
    for (const auto& [name, value] : request.params)
        if (!IsCleanText(name) || !IsCleanText(value)) return false;
    return true;
}

// True for exactly {".sv":{"increment":1}}, with no other members at either level. The contains
// tests must come before the lookups, since a const JSON object may not be indexed by an absent
// key. Numbers are compared by value, so 1.0 passes as well and 2 does not.
bool IsIncrement(const ordered_json& value) {
    return value.is_object() && value.size() == 1 && value.contains(".sv") && value[".sv"].is_object() &&
           value[".sv"].size() == 1 && value[".sv"].contains("increment") && value[".sv"]["increment"] == 1;
}

}  // namespace

// Errors carry no ETag: a tag stands for a stored value, and the 412 answers that do hold one are
// built from Value instead.
ApiResponse ApiError(int status, const std::string& error) {
    ApiResponse response;
    response.status = status;
    response.body = ordered_json{{"error", error}}.dump();
    return response;
}

// games_ is built from the member feedFile_, because the parameter has been moved from by then.
// This relies on feedFile_ being declared before games_ in the class.
CommunityApi::CommunityApi(LevelStore& store, PlayCounter& plays, std::string feedFile)
    : store_(store), plays_(plays), feedFile_(std::move(feedFile)),
      games_(std::make_unique<GamesApi>(store, feedFile_)) {
    nowMillis = [] {
        using namespace std::chrono;
        return int64_t(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    };
}

// Defined here because the header only forward-declares GamesApi, and the unique_ptr needs the
// complete type to delete it.
CommunityApi::~CommunityApi() = default;

// Blocks until the callback has run, which for a play count can be on another thread. It must
// therefore not be called on the thread that has to deliver that answer.
ApiResponse CommunityApi::Handle(const ApiRequest& request) {
    std::promise<ApiResponse> answered;
    auto answer = answered.get_future();
    Handle(request, [&answered](ApiResponse response) { answered.set_value(std::move(response)); });
    return answer.get();
}

void CommunityApi::Handle(const ApiRequest& request, std::function<void(ApiResponse)> done) {
    try {
        // Comes before any routing, so no handler or store call sees a path, parameter or body
        // that failed the check.
        if (!IsCleanRequest(request)) return done(Error(400, "the request is not UTF-8 text, or holds a NUL"));
        const std::string& path = request.path;
        if (path == "/v1/probe" && request.method == "GET") {
            ApiResponse page;
            page.contentType = "text/html; charset=utf-8";
            // The text before the marker is 34 characters and the marker 18, so it ends at
            // character 52 of the 80 the game looks through. Anything added ahead of the title
            // uses up that margin.
            page.body = std::string("<!DOCTYPE html><html><head><title>") + PROBE_MARKER +
                        "</title></head><body><p>pushball community server</p></body></html>\n";
            return done(std::move(page));
        }
        if (path == "/v1/feed" && request.method == "GET") return done(Feed());
        if (path == "/v1/auth/anonymous" && request.method == "POST") return done(SignInAnonymously());
        if (path == "/v1/auth/user" && request.method == "GET") return done(CurrentUser(request));
        // A missing or unknown token is passed on as no caller instead of being refused here.
        if (GamesApi::Handles(path)) return done(games_->Handle(request, Caller(request), nowMillis()));
        // The slash in the prefix keeps a path such as "/v1/dbx" out. "/v1/db" is 6 characters
        // long, so substr(6) leaves an empty text or one starting with a slash, and SplitPath
        // takes both.
        if (path == "/v1/db" || path.rfind("/v1/db/", 0) == 0) {
            auto parts = SplitPath(path.substr(6));
            if (request.method == "GET") return done(Read(parts, request));
            if (request.method != "PUT") return done(Error(405, "only GET and PUT are allowed under /v1/db"));
            auto caller = Caller(request);
            if (!caller) return done(Error(401, "a write needs a valid bearer token"));
            // Taken out before Write because it may answer later and so needs the callback itself.
            // The caller is not passed on: any signed-in player may count a play, not just the
            // level's owner.
            if (parts.size() == 3 && parts[0] == "levels" && parts[2] == "numberOfPlays")
                return WritePlayCount(parts[1], request, done);
            return done(Write(parts, *caller, request));
        }
        return done(Error(404, "no such resource"));
    } catch (const std::exception&) {
        // The store's own message may name its address; the client learns only that it failed.
        return done(Error(503, "the level store is not available"));
    }
}

// Depends only on the method and path, so it can run before the request is handled. A scope does
// not promise success: a bad query on levels still gets Lists here and a 400 from Read.
std::optional<AnswerScope> CommunityApi::ScopeOf(const ApiRequest& request) {
    if (request.method != "GET") return std::nullopt;
    if (request.path == "/v1/probe") return AnswerScope{AnswerScope::Kind::Fixed, ""};
    if (request.path != "/v1/db" && request.path.rfind("/v1/db/", 0) != 0) return std::nullopt;
    auto parts = SplitPath(request.path.substr(6));
    // The root shows the counter and the levels together, so neither narrower kind would cover it.
    if (parts.empty()) return AnswerScope{AnswerScope::Kind::Everything, ""};
    if (parts[0] == "counters") return AnswerScope{AnswerScope::Kind::Counter, ""};
    // Reads that cost the store nothing (an absent path, a key that cannot be a level) are
    // not kept: any client could fill the cache with them.
    if (parts[0] != "levels") return std::nullopt;
    if (parts.size() == 1) return AnswerScope{AnswerScope::Kind::Lists, ""};
    if (!IsLevelKey(parts[1])) return std::nullopt;
    // Members share the scope of their level. A key with no level behind it gets one too, since
    // Read answers it with null and status 200.
    return AnswerScope{AnswerScope::Kind::Level, parts[1]};
}

// Gives the user id, or none when the header is absent, has another scheme or holds an unknown
// token. The store is asked by hash and never sees the token itself.
std::optional<std::string> CommunityApi::Caller(const ApiRequest& request) {
    const std::string prefix = "Bearer ";
    if (request.authorization.rfind(prefix, 0) != 0) return std::nullopt;
    std::string token = request.authorization.substr(prefix.size());
    // Bounds the text before it is hashed and looked up, so an oversized header costs no store
    // query.
    if (token.empty() || token.size() > 256) return std::nullopt;
    return store_.UserWithTokenHash(AccessTokenHash(token));
}

// The store receives only the hash, so the client has to keep the token from this answer. The user
// is added first: if that throws, no token is handed out that the store does not know.
ApiResponse CommunityApi::SignInAnonymously() {
    std::string uid = NewUserId();
    std::string token = NewAccessToken();
    store_.AddUser(uid, AccessTokenHash(token));
    ApiResponse response;
    response.body = ordered_json{{"uid", uid}, {"token", token}}.dump();
    return response;
}

ApiResponse CommunityApi::CurrentUser(const ApiRequest& request) {
    auto caller = Caller(request);
    if (!caller) return Error(401, "sign in first");
    ApiResponse response;
    response.body = ordered_json{{"uid", *caller}}.dump();
    return response;
}

// The file is read again for each request, so a replaced feed shows at once. Binary mode passes
// its bytes on unchanged.
ApiResponse CommunityApi::Feed() const {
    if (feedFile_.empty()) return Error(404, "no feed on this server");
    std::ifstream in(feedFile_, std::ios::binary);
    if (!in) return Error(404, "the feed is not available");
    std::ostringstream text;
    text << in.rdbuf();
    ApiResponse response;
    response.contentType = "application/atom+xml; charset=utf-8";
    response.body = text.str();
    return response;
}

// A path with nothing behind it answers null with status 200, not 404. Status 400 is kept for
// queries that are malformed or asked of anything but the levels list.
ApiResponse CommunityApi::Read(const std::vector<std::string>& path, const ApiRequest& request) {
    bool isLevels = path.size() == 1 && path[0] == "levels";
    if (!request.params.empty() && !isLevels) return Error(400, "queries are only answered on levels");

    if (path.empty()) {
        ordered_json levels = ordered_json::object();
        for (const auto& level : store_.QueryLevels({})) levels[level.checksum] = LevelJson(level);
        return Value({{"counters", {{"levelsCounterIncrement", store_.LevelsCounter()}}}, {"levels", levels}});
    }
    if (path[0] == "counters") {
        ordered_json counters = {{"levelsCounterIncrement", store_.LevelsCounter()}};
        if (path.size() == 1) return Value(counters);
        if (path.size() == 2 && path[1] == "levelsCounterIncrement") return Value(counters[path[1]]);
        return Value(nullptr);
    }
    if (path[0] != "levels") return Value(nullptr);

    if (isLevels) {
        LevelQuery query;
        auto orderBy = request.params.find("orderBy");
        auto limit = request.params.find("limitToLast");
        auto equalTo = request.params.find("equalTo");
        for (const auto& [name, value] : request.params)
            if (name != "orderBy" && name != "limitToLast" && name != "equalTo")
                return Error(400, "unknown query parameter " + name);
        // Without parameters the query keeps its defaults and asks for all levels as one object.
        // The other two parameters have no meaning until a member is chosen to sort and compare
        // by.
        if (orderBy == request.params.end()) {
            if (!request.params.empty()) return Error(400, "limitToLast and equalTo need orderBy");
        } else {
            auto member = LevelMemberNamed(orderBy->second);
            if (!member) return Error(400, "levels cannot be ordered by that member");
            query.orderBy = *member;
        }
        if (limit != request.params.end()) {
            auto count = ParseCount(limit->second);
            if (!count || *count < 1 || *count > MAX_LIMIT_TO_LAST)
                return Error(400, "limitToLast is a whole number from 1 to 1000");
            query.limitToLast = *count;
        }
        if (equalTo != request.params.end()) {
            // Parsing is told not to throw: broken JSON gives a discarded value, which matches
            // none of the types below and ends in the last 400, as arrays and objects do.
            auto value = ordered_json::parse(equalTo->second, nullptr, false);
            // A NUL spelled as \u0000 arrives only once the JSON is read.
            if (value.is_string() && !IsCleanText(value.get_ref<const std::string&>()))
                return Error(400, "equalTo holds a NUL");
            // The value's type must fit the member chosen by orderBy, so that has to be settled
            // first. On an integer member 12 is compared, while "12" and 12.5 give an empty list.
            if (value.is_number_integer() && IsIntegerMember(query.orderBy)) query.equalTo = value.get<int64_t>();
            else if (value.is_string() && !IsIntegerMember(query.orderBy)) query.equalTo = value.get<std::string>();
            // A value of another type than the member's matches no level.
            else if (value.is_string() || value.is_number() || value.is_boolean() || value.is_null())
                return Value(ordered_json::array());
            else return Error(400, "equalTo is a JSON string or number");
        }
        auto levels = store_.QueryLevels(query);
        if (request.params.empty()) {
            ordered_json all = ordered_json::object();
            for (const auto& level : levels) all[level.checksum] = LevelJson(level);
            return Value(all);
        }
        // A query answers with a list, not an object by checksum, because clients may not rely on
        // the order of an object's members and the order is what they asked for.
        ordered_json list = ordered_json::array();
        for (const auto& level : levels) {
            ordered_json item = ordered_json::object();
            item["key"] = level.checksum;
            item["value"] = LevelJson(level);
            list.push_back(std::move(item));
        }
        return Value(list);
    }

    // A key of the wrong form is answered without asking the store, as ScopeOf expects when it
    // gives such a key no scope.
    if (!IsLevelKey(path[1]) || path.size() > 3) return Value(nullptr);
    auto level = store_.FindLevel(path[1]);
    if (!level) return Value(nullptr);
    if (path.size() == 2) return Value(LevelJson(*level));
    return Value(MemberOf(*level, path[2]));
}

// Handle has already taken the play count path, so what is left is a whole level; a PUT to a
// single member such as its title ends in the 403.
ApiResponse CommunityApi::Write(const std::vector<std::string>& path, const std::string& caller,
                                const ApiRequest& request) {
    if (path.size() == 2 && path[0] == "levels") return WriteLevel(path[1], caller, request);
    return Error(403, "this path is not writable");
}

// CheckLevelWrite gives either a refusal with its own status or the level to store, so nothing
// reaches the store before the check has passed.
ApiResponse CommunityApi::WriteLevel(const std::string& key, const std::string& caller, const ApiRequest& request) {
    auto checked = CheckLevelWrite(key, request.body, caller, nowMillis());
    if (auto* refusal = std::get_if<Refusal>(&checked)) return Error(refusal->status, refusal->error);
    const StoredLevel& level = std::get<StoredLevel>(checked);
    // Ownership is judged from the outcome of the write itself, so there is no earlier read here
    // that another upload could make out of date.
    switch (store_.PutLevel(level)) {
        case PutOutcome::OwnedByOther: return Error(403, "this level belongs to another player");
        case PutOutcome::Created: return Value(LevelJson(level), 201);
        case PutOutcome::Replaced: break;
    }
    return Value(LevelJson(level));
}

// Two ways to count: the bare increment goes to plays_, while a write with If-Match compares, then
// sets. In both, the count can rise only by one.
void CommunityApi::WritePlayCount(const std::string& key, const ApiRequest& request,
                                  std::function<void(ApiResponse)>& done) {
    if (!IsLevelKey(key)) return done(Error(400, "a level key is 32 lowercase hexadecimal digits"));
    auto value = ordered_json::parse(request.body, nullptr, false);
    if (value.is_discarded()) return done(Error(400, "malformed JSON"));
    bool increment = IsIncrement(value);
    // Catches server values that are close but not allowed, such as an increment of 2, before they
    // are mistaken for a missing If-Match.
    if (!increment && value.is_object() && value.contains(".sv"))
        return done(Error(400, R"(the one server value for a play count is {".sv":{"increment":1}})"));
    if (increment && request.ifMatch.empty()) {
        // Counted by the store itself: however many players start the level at once, each
        // play is counted once and none is refused.
        plays_.Add(key, [done](const PlayCount& count) {
            // This may run after Handle has returned, so done is captured by copy: the reference
            // points at Handle's own parameter. Handle's catch no longer applies then, and a
            // failure has to arrive as an outcome.
            if (count.outcome == PlayCount::Outcome::Counted) return done(Value(count.plays));
            if (count.outcome == PlayCount::Outcome::Missing) return done(Error(404, "no such level"));
            done(Error(503, "the level store is not available"));
        });
        return;
    }
    if (request.ifMatch.empty()) return done(Error(428, "a play count write needs If-Match, or the increment"));
    if (!increment && !value.is_number_integer()) return done(Error(400, "a play count is a whole number"));

    auto level = store_.FindLevel(key);
    if (!level) return done(Error(404, "no such level"));
    // Built the way Read builds the numberOfPlays member, so its tag equals the one the client got
    // from that path.
    ApiResponse current = Value(level->numberOfPlays);
    if (request.ifMatch != current.etag) {
        // The 412 carries the present count and its tag, so the client can try again without
        // another read.
        current.status = 412;
        return done(std::move(current));
    }
    // Compared as unsigned where needed, so a huge number cannot wrap into the one allowed value.
    bool plusOne = increment || (value.is_number_unsigned()
                                     ? value.get<uint64_t>() == uint64_t(level->numberOfPlays) + 1
                                     : value.get<int64_t>() == level->numberOfPlays + 1);
    // With 7 plays stored, 8 passes while 7 and 9 are refused. An increment needs no comparison,
    // as the matching tag has shown that the client saw the 7.
    if (!plusOne) return done(Error(403, "a play count only ever rises by one"));

    // The old count goes along, so a play counted since the read shows up as Stale instead of
    // being overwritten: if 7 has become 8 meanwhile, the client gets a 412 with 8.
    switch (store_.SetPlayCount(key, level->numberOfPlays, level->numberOfPlays + 1)) {
        case PlayCountOutcome::Updated: return done(Value(level->numberOfPlays + 1));
        case PlayCountOutcome::Missing: return done(Error(404, "no such level"));
        case PlayCountOutcome::Stale: break;
    }
    // Someone else counted in between: hand back what is there now, so the client tries again.
    level = store_.FindLevel(key);
    // The level is looked up a second time and may have gone since the first.
    if (!level) return done(Error(404, "no such level"));
    ApiResponse stale = Value(level->numberOfPlays);
    stale.status = 412;
    done(std::move(stale));
}

}  // namespace pb::server
