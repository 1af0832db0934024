#include "platform/cloud/HttpGameServices.h"

#include <nlohmann/json.hpp>

#include "platform/cloud/CloudConnection.h"
#include "platform/curl/CurlTransport.h"

namespace pb {
namespace {

using nlohmann::json;

// What went wrong, for the player: the server's own sentence, or that it could not be reached.
GameServicesResult Failure(const HttpReply& reply) {
    GameServicesResult result;
    if (reply.status == 0) {
        result.error = "The game server cannot be reached.";
        return result;
    }
    auto body = json::parse(reply.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) result.error = body["error"];
    else result.error = "The game server refused (" + std::to_string(reply.status) + ").";
    return result;
}

GamePlayer PlayerOf(const json& body) {
    GamePlayer player;
    if (!body.is_object()) return player;
    if (body.contains("uid") && body["uid"].is_string()) player.userId = body["uid"];
    if (body.contains("displayName") && body["displayName"].is_string()) player.displayName = body["displayName"];
    if (body.contains("score") && body["score"].is_number_integer()) player.score = body["score"];
    return player;
}

std::optional<LeaderboardEntry> EntryOf(const json& item) {
    if (!item.is_object() || !item.contains("rank") || !item["rank"].is_number_integer() || !item.contains("score") ||
        !item["score"].is_number_integer())
        return std::nullopt;
    LeaderboardEntry entry;
    entry.rank = item["rank"];
    entry.score = item["score"];
    if (item.contains("uid") && item["uid"].is_string()) entry.userId = item["uid"];
    if (item.contains("displayName") && item["displayName"].is_string()) entry.displayName = item["displayName"];
    return entry;
}

GameServicesResult NotSignedIn() { return {false, "Not signed in to the game server."}; }

}  // namespace

HttpGameServices::HttpGameServices(std::shared_ptr<CloudConnection> connection) : connection_(std::move(connection)) {}

HttpGameServices::~HttpGameServices() { connection_->Stop(); }

std::string HttpGameServices::UserId() {
    // Asked afresh each time: the device may have been given a new account since.
    HttpReply reply = connection_->Send({"GET", "/v1/auth/user", "", true});
    return reply.Ok() ? PlayerOf(json::parse(reply.body, nullptr, false)).userId : std::string();
}

void HttpGameServices::PlayerCall(std::string method, std::function<std::string()> path, std::string body,
                                  PlayerDone done) {
    connection_->Enqueue([this, method = std::move(method), path = std::move(path), body = std::move(body),
                          done = std::move(done)](bool cancelled) {
        GameServicesResult result;
        GamePlayer player;
        if (cancelled) {
            result.error = "Cancelled.";
        } else if (!connection_->HasToken()) {
            result = NotSignedIn();
        } else if (std::string where = path(); where.empty()) {
            result = NotSignedIn();
        } else {
            HttpReply reply = connection_->Send({method, where, body, true});
            if (reply.Ok()) {
                result.ok = true;
                player = PlayerOf(json::parse(reply.body, nullptr, false));
            } else {
                result = Failure(reply);
            }
        }
        if (done) done(result, player);
    });
}

void HttpGameServices::Authenticate(PlayerDone done) {
    PlayerCall("GET", [] { return std::string("/v1/games/player"); }, "", std::move(done));
}

void HttpGameServices::SetDisplayName(const std::string& name, PlayerDone done) {
    // A name that is not UTF-8 goes with its bad bytes replaced; the server judges the rest.
    std::string body = json{{"displayName", name}}.dump(-1, ' ', false, json::error_handler_t::replace);
    PlayerCall("PUT", [] { return std::string("/v1/games/player"); }, std::move(body), std::move(done));
}

void HttpGameServices::SubmitScore(int64_t score, PlayerDone done) {
    // Scores are filed under the account's own identifier; the server takes them only from it.
    PlayerCall("PUT", [this] {
        std::string uid = UserId();
        return uid.empty() ? std::string() : "/v1/games/scores/" + curl::Escape(uid);
    }, json{{"score", score}}.dump(), std::move(done));
}

void HttpGameServices::LoadLeaderboard(std::function<void(const GameServicesResult&, const Leaderboard&)> done) {
    connection_->Enqueue([this, done = std::move(done)](bool cancelled) {
        GameServicesResult result;
        Leaderboard board;
        if (cancelled) {
            result.error = "Cancelled.";
        } else {
            // With the token the answer also holds the player's own place.
            HttpReply reply = connection_->Send({"GET", "/v1/games/leaderboard", "", connection_->HasToken()});
            auto body = json::parse(reply.body, nullptr, false);
            if (!reply.Ok()) {
                result = Failure(reply);
            } else if (!body.is_object() || !body.contains("top") || !body["top"].is_array()) {
                result.error = "The game server's answer is not a leaderboard.";
            } else {
                result.ok = true;
                for (const auto& item : body["top"])
                    if (auto entry = EntryOf(item)) board.top.push_back(*entry);
                if (body.contains("own")) board.own = EntryOf(body["own"]);
            }
        }
        if (done) done(result, board);
    });
}

}  // namespace pb
