/*
 * Routes requests under one path prefix, reads or changes player records through the store and
 * turns the results into JSON. Handle checks the method and then the caller, so the methods behind
 * it that need an account receive an id, not an optional. The bound on scores is worked out once,
 * in the constructor, and Submit measures offers against it. Board and Player keep nothing between
 * calls and ask the store each time.
 */
#include "server/GamesApi.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "level/LevelFeedReader.h"
#include "level/LevelInfo.h"
#include "platform/Files.h"
#include "rules/Score.h"
#include "server/LevelStore.h"

namespace pb::server {
namespace {

using nlohmann::ordered_json;

constexpr const char* PREFIX = "/v1/games/";

ApiResponse Json(const ordered_json& value, int status = 200) {
    ApiResponse response;
    response.status = status;
    response.body = value.dump();
    return response;
}

// An account without a player record is still described, with a null name and a score of 0, so the
// members are the same either way.
ordered_json PlayerJson(const std::string& uid, const std::optional<PlayerRecord>& player) {
    ordered_json object = ordered_json::object();
    object["uid"] = uid;
    object["displayName"] = player ? ordered_json(player->displayName) : ordered_json(nullptr);
    object["score"] = player ? player->score : 0;
    return object;
}

ordered_json EntryJson(int64_t rank, const PlayerRecord& player) {
    ordered_json object = ordered_json::object();
    object["rank"] = rank;
    object["uid"] = player.uid;
    object["displayName"] = player.displayName;
    object["score"] = player.score;
    return object;
}

// The one member a body must hold, or none when it is not a JSON object holding it.
std::optional<ordered_json> MemberOfBody(const std::string& body, const char* member) {
    // With exceptions off, broken JSON parses to a discarded value, which is not an object and
    // fails the next check. A member that is present but null comes back as a JSON null, so
    // callers must still check the type.
    auto value = ordered_json::parse(body, nullptr, false);
    if (!value.is_object() || !value.contains(member)) return std::nullopt;
    return value[member];
}

}  // namespace

GamesApi::GamesApi(LevelStore& store, const std::string& feedFile) : store_(store) {
    if (feedFile.empty()) return;
    // When no total comes of the file, highestTotal_ stays empty and Submit answers 503. The file
    // is not read again later, so a changed catalogue needs a new GamesApi.
    if (auto text = Files::ReadFile(feedFile)) highestTotal_ = HighestTotalOf(*text);
}

std::optional<int64_t> GamesApi::HighestTotalOf(const std::string& feedText) {
    std::vector<LevelInfo> levels;
    try {
        LevelFeedReader::Read(feedText, levels);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // A bound of 0 would refuse every positive score as too high; returning none lets Submit say
    // there is no catalogue.
    if (levels.empty()) return std::nullopt;
    int64_t total = 0;
    for (const LevelInfo& level : levels) total += rules::HighestScoreForLevel(level.moves);
    return total;
}

std::optional<std::string> GamesApi::DisplayNameOf(const std::string& name) {
    size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    // With two spaces before "Zoë" and one after, first is 2 and the last kept byte is at 5, so 5
    // - 2 + 1 = 4 bytes stay.
    std::string kept = name.substr(first, name.find_last_not_of(' ') - first + 1);
    int characters = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        auto byte = static_cast<unsigned char>(kept[i]);
        // Control characters, C0 and DEL, and C1 (U+0080 to U+009F, written C2 80 to C2 9F).
        if (byte < 0x20 || byte == 0x7f) return std::nullopt;
        if (byte == 0xc2 && i + 1 < kept.size() && static_cast<unsigned char>(kept[i + 1]) < 0xa0) return std::nullopt;
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so "Zoë" is 4 bytes but 3
        // characters.
        if ((byte & 0xc0) != 0x80) ++characters;
    }
    if (characters > NAME_LENGTH) return std::nullopt;
    return kept;
}

bool GamesApi::Handles(const std::string& path) { return path.rfind(PREFIX, 0) == 0; }

ApiResponse GamesApi::Handle(const ApiRequest& request, const std::optional<std::string>& caller, int64_t nowMillis) {
    // The path must have passed Handles: substr throws on one shorter than the prefix.
    std::string rest = request.path.substr(std::string(PREFIX).size());
    if (rest == "leaderboard") {
        if (request.method != "GET") return ApiError(405, "the leaderboard is only read");
        return Board(caller);
    }
    if (rest == "player") {
        if (request.method != "GET" && request.method != "PUT") return ApiError(405, "only GET and PUT here");
        if (!caller) return ApiError(401, "Sign in first.");
        return request.method == "GET" ? Player(*caller) : Rename(*caller, request);
    }
    // The search starts at 7, just past "scores/", so "scores/a/b" ends in the 404 below.
    if (rest.rfind("scores/", 0) == 0 && rest.find('/', 7) == std::string::npos) {
        if (request.method != "PUT") return ApiError(405, "scores are only offered");
        if (!caller) return ApiError(401, "Sign in first.");
        return Submit(rest.substr(7), *caller, request, nowMillis);
    }
    return ApiError(404, "no such resource");
}

ApiResponse GamesApi::Player(const std::string& caller) { return Json(PlayerJson(caller, store_.FindPlayer(caller))); }

ApiResponse GamesApi::Rename(const std::string& caller, const ApiRequest& request) {
    auto member = MemberOfBody(request.body, "displayName");
    if (!member || !member->is_string()) return ApiError(400, "The body is {\"displayName\": \"...\"}.");
    auto name = DisplayNameOf(member->get<std::string>());
    if (!name) return ApiError(400, "A name has 1 to 20 characters and no control characters.");
    if (!store_.SetDisplayName(caller, *name)) return ApiError(401, "Sign in first.");
    return Player(caller);
}

ApiResponse GamesApi::Submit(const std::string& uid, const std::string& caller, const ApiRequest& request,
                             int64_t nowMillis) {
    if (uid != caller) return ApiError(403, "Only a player can submit their own score.");
    auto member = MemberOfBody(request.body, "score");
    if (!member || !member->is_number_integer()) return ApiError(400, "The body is {\"score\": a whole number}.");
    if (!member->is_number_unsigned() && member->get<int64_t>() < 0) return ApiError(400, "A score is not negative.");
    if (!highestTotal_) return ApiError(503, "This server has no catalogue to check scores against.");
    // Compared unsigned where it is one, so no huge number wraps round under the bound.
    bool above = member->is_number_unsigned() ? member->get<uint64_t>() > uint64_t(*highestTotal_)
                                              : member->get<int64_t>() > *highestTotal_;
    if (above) return ApiError(422, "That score is more than the catalogue allows.");
    // The conversion keeps the value: whatever exceeds the bound was refused above, and the bound
    // is itself an int64_t.
    auto player = store_.OfferScore(caller, member->get<int64_t>(), nowMillis);
    if (!player) return ApiError(403, "Sign in with a name before submitting a score.");
    ordered_json body = PlayerJson(caller, player);
    auto rank = store_.RankOf(caller);
    body["rank"] = rank ? ordered_json(*rank) : ordered_json(nullptr);
    return Json(body);
}

ApiResponse GamesApi::Board(const std::optional<std::string>& caller) {
    ordered_json top = ordered_json::array();
    std::vector<PlayerRecord> players = store_.TopScores(LEADERBOARD_SIZE);
    // Places come from the order of the list, so TopScores has to return the best first.
    for (size_t i = 0; i < players.size(); ++i) top.push_back(EntryJson(int64_t(i) + 1, players[i]));
    ordered_json own = nullptr;
    // own stays null without a caller, or when the store has no rank or no record for the account.
    // It is looked up apart from top, so a caller among the best appears in both.
    if (caller)
        if (auto rank = store_.RankOf(*caller))
            if (auto player = store_.FindPlayer(*caller)) own = EntryJson(*rank, *player);
    ordered_json body = ordered_json::object();
    body["top"] = std::move(top);
    body["own"] = std::move(own);
    return Json(body);
}

}  // namespace pb::server
