/*
 * Turns game-service requests into HTTP calls queued on a CloudConnection and reports each outcome
 * through a callback. The player requests differ just in method, path and body, so they share one
 * coroutine, PlayerTask; the leaderboard has its own. Both settle cancellation first, then send,
 * suspend until the reply, read its JSON with the helpers below and call the completion at the
 * very end. A body that is not the expected JSON throws nothing: it becomes an error or leaves
 * fields at their defaults.
 */
#include "platform/cloud/HttpGameServices.h"

#include <nlohmann/json.hpp>

#include "platform/HttpTransport.h"
#include "platform/cloud/CloudConnection.h"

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
    // With exceptions off, text that is not JSON parses to a discarded value, for which is_object
    // is false. A 502 with an HTML body so ends as "The game server refused (502)."
    auto body = json::parse(reply.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) result.error = body["error"];
    else result.error = "The game server refused (" + std::to_string(reply.status) + ").";
    return result;
}

// A field that is missing or of the wrong type keeps its default, so callers that need the
// identifier must test userId for empty. The contains test comes first because [] on a missing key
// of a const json is undefined.
GamePlayer PlayerOf(const json& body) {
    GamePlayer player;
    if (!body.is_object()) return player;
    if (body.contains("uid") && body["uid"].is_string()) player.userId = body["uid"];
    if (body.contains("displayName") && body["displayName"].is_string()) player.displayName = body["displayName"];
    if (body.contains("score") && body["score"].is_number_integer()) player.score = body["score"];
    return player;
}

// Rank and score are required as integers: {"rank":3,"score":"900"} gives nullopt, and so does a
// score of 900.0, which parses as a float. Identifier and name may be absent.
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

void HttpGameServices::PlayerCall(std::string method, std::string path, bool underOwnId, std::string body,
                                  PlayerDone done) {
    // The lambda runs later, so it holds copies; PlayerTask takes its parameters by value as well,
    // which keeps them in the coroutine's frame across its suspensions.
    connection_->Enqueue([=, this](bool cancelled) { return PlayerTask(method, path, underOwnId, body, done, cancelled); });
}

CloudTask HttpGameServices::PlayerTask(std::string method, std::string path, bool underOwnId, std::string body,
                                       PlayerDone done, bool cancelled) {
    GameServicesResult result;
    GamePlayer player;
    if (cancelled) {
        result.error = "Cancelled.";
    } else if (!connection_->HasToken()) {
        result = NotSignedIn();
    } else {
        std::string where = path;
        if (underOwnId) {
            // Asked afresh each time: the device may have been given a new account since.
            HttpCall ask("GET", "/v1/auth/user", "", true);
            HttpReply account = co_await connection_->Send(ask);
            // The identifier is appended directly, so path must end in a slash. A failed lookup or
            // an answer without a uid leaves where empty, and then the second call is not sent.
            std::string uid = account.Ok() ? PlayerOf(json::parse(account.body, nullptr, false)).userId : std::string();
            where = uid.empty() ? std::string() : path + http::Escape(uid);
        }
        if (where.empty()) {
            result = NotSignedIn();
        } else {
            HttpCall call(method, where, body, true);
            HttpReply reply = co_await connection_->Send(call);
            if (reply.Ok()) {
                result.ok = true;
                player = PlayerOf(json::parse(reply.body, nullptr, false));
            } else {
                result = Failure(reply);
            }
        }
    }
    if (done) done(result, player);
}

// Makes no account: without a token PlayerTask answers NotSignedIn and sends nothing.
void HttpGameServices::Authenticate(PlayerDone done) { PlayerCall("GET", "/v1/games/player", false, "", std::move(done)); }

void HttpGameServices::SetDisplayName(const std::string& name, PlayerDone done) {
    // A name that is not UTF-8 goes with its bad bytes replaced; the server judges the rest.
    std::string body = json{{"displayName", name}}.dump(-1, ' ', false, json::error_handler_t::replace);
    PlayerCall("PUT", "/v1/games/player", false, std::move(body), std::move(done));
}

// For account u7 and score 1200, PlayerTask first asks for the account, then sends PUT
// /v1/games/scores/u7 with the body {"score":1200}.
void HttpGameServices::SubmitScore(int64_t score, PlayerDone done) {
    // Scores are filed under the account's own identifier; the server takes them only from it.
    PlayerCall("PUT", "/v1/games/scores/", true, json{{"score", score}}.dump(), std::move(done));
}

void HttpGameServices::LoadLeaderboard(std::function<void(const GameServicesResult&, const Leaderboard&)> done) {
    connection_->Enqueue([this, done = std::move(done)](bool cancelled) { return LeaderboardTask(done, cancelled); });
}

// Needs no token, unlike PlayerTask.
CloudTask HttpGameServices::LeaderboardTask(std::function<void(const GameServicesResult&, const Leaderboard&)> done,
                                            bool cancelled) {
    GameServicesResult result;
    Leaderboard board;
    if (cancelled) {
        result.error = "Cancelled.";
    } else {
        // With the token the answer also holds the player's own place.
        HttpCall call("GET", "/v1/games/leaderboard", "", connection_->HasToken());
        HttpReply reply = co_await connection_->Send(call);
        auto body = json::parse(reply.body, nullptr, false);
        if (!reply.Ok()) {
            result = Failure(reply);
        } else if (!body.is_object() || !body.contains("top") || !body["top"].is_array()) {
            result.error = "The game server's answer is not a leaderboard.";
        } else {
            result.ok = true;
            // Unreadable entries are skipped and the rest keep the server's order; one bad entry
            // does not fail the board. An unreadable own place likewise just leaves own empty.
            for (const auto& item : body["top"])
                if (auto entry = EntryOf(item)) board.top.push_back(*entry);
            if (body.contains("own")) board.own = EntryOf(body["own"]);
        }
    }
    if (done) done(result, board);
}

}  // namespace pb
