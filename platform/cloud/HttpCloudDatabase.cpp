/*
 * Turns database reads, writes and transactions into queued HTTP calls on the shared connection.
 * Each public method enqueues a job holding copies of its arguments, and the job makes the
 * matching coroutine when its turn comes. The coroutine sends its requests, fills a result and
 * ends by calling the completion, also when cancelled or refused. Transactions guard their write
 * with the ETag of the value they read and start over when it has changed.
 */
#include "platform/cloud/HttpCloudDatabase.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>

#include "platform/HttpTransport.h"
#include "platform/cloud/CloudConnection.h"

namespace pb {
namespace {

// Parts are escaped one by one so that the slashes between them remain separators. Empty parts
// vanish: "levels//x/" becomes "/v1/db/levels/x".
std::string DbPath(const std::string& path) {
    std::string escaped = "/v1/db";
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/'))
        if (!part.empty()) escaped += "/" + http::Escape(part);
    return escaped;
}

// The last part of the path: "levels/42" gives "42", and a path without a slash is its own key.
std::string KeyOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The first parameter gets '?' and later ones '&': ordering "levels" by "plays" with a limit of 10
// gives "/v1/db/levels?orderBy=plays&limitToLast=10".
std::string WithQuery(const std::string& path, const QueryShape& query) {
    std::string url = DbPath(path);
    char separator = '?';
    auto add = [&](const char* name, const std::string& value) {
        url += separator;
        url += name;
        url += "=" + http::Escape(value);
        separator = '&';
    };
    if (!query.orderByChild.empty()) add("orderBy", query.orderByChild);
    if (query.limitToLast) add("limitToLast", std::to_string(*query.limitToLast));
    if (query.equalToJson) add("equalTo", *query.equalToJson);
    return url;
}

// A query answers [{"key", "value"}, ...]; a plain read answers the value itself. A query answer
// of any other shape is no answer (empty): read as no children, it would pass for an empty list.
std::optional<DataSnapshot> SnapshotOf(const std::string& path, const QueryShape& query, const std::string& body) {
    // Only orderByChild makes a read a query here; with a limit alone the body is still taken as
    // the plain value.
    if (query.orderByChild.empty()) return DataSnapshot(KeyOf(path), body);
    auto list = nlohmann::json::parse(body, nullptr, false);
    if (!list.is_array()) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> children;
    for (const auto& item : list) {
        // One malformed item rejects the whole list, so a caller never gets a list with entries
        // silently left out.
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string() || !item.contains("value"))
            return std::nullopt;
        children.emplace_back(item["key"].get<std::string>(), item["value"].dump());
    }
    return DataSnapshot::OfChildren(KeyOf(path), children);
}

}  // namespace

HttpCloudDatabase::HttpCloudDatabase(std::shared_ptr<CloudConnection> connection) : connection_(std::move(connection)) {}

// Queued jobs capture this, so they must all have run before the object goes. It stops the
// connection for everyone who shares it.
HttpCloudDatabase::~HttpCloudDatabase() { connection_->Stop(); }

void HttpCloudDatabase::Read(const std::string& path, const QueryShape& query, ReadCompletion done) {
    // The job copies path, query and done, because the caller's references may be gone when it
    // runs. ReadCall takes them by value for the same reason: its frame outlives the job.
    connection_->Enqueue([=, this](bool cancelled) { return ReadCall(path, query, done, cancelled); });
}

CloudTask HttpCloudDatabase::ReadCall(std::string path, QueryShape query, ReadCompletion done, bool cancelled) {
    ReadResult result;
    if (cancelled) {
        result.status = TaskStatus::Cancelled;
    } else {
        HttpCall call("GET", WithQuery(path, query));
        HttpReply reply = co_await connection_->Send(call);
        std::optional<DataSnapshot> snapshot;
        if (reply.Ok()) snapshot = SnapshotOf(path, query, reply.body);
        if (snapshot) {
            result.status = TaskStatus::Completed;
            result.snapshot = std::move(*snapshot);
        } else if (reply.Ok()) {
            result.error = "the server's answer is not a list";
        } else {
            result.error = reply.error;
            result.httpStatus = reply.status;
        }
    }
    // Runs on the thread that ends the call: the transport's as a rule, or the one in Stop or
    // Enqueue for a cancelled call.
    if (done) done(result);
}

void HttpCloudDatabase::Write(const std::string& path, std::string json, WriteCompletion done) {
    connection_->Enqueue([=, this](bool cancelled) { return WriteCall(path, json, done, cancelled); });
}

CloudTask HttpCloudDatabase::WriteCall(std::string path, std::string json, WriteCompletion done, bool cancelled) {
    WriteResult result;
    if (cancelled) {
        // Checked when the call's turn comes, not when it was queued, so a token set in the
        // meantime counts.
        result.status = TaskStatus::Cancelled;
    } else if (!connection_->HasToken()) {
        result.error = "not signed in";
    } else {
        HttpCall call("PUT", DbPath(path), json, true);
        HttpReply reply = co_await connection_->Send(call);
        if (reply.Ok()) {
            result.status = TaskStatus::Completed;
            result.stored = reply.body;
        } else {
            result.error = reply.error;
            result.absent = reply.status == 404;
        }
        result.httpStatus = reply.status;
    }
    if (done) done(result);
}

void HttpCloudDatabase::Transact(const std::string& path, TransactionHandler handler, TransactionCompletion done) {
    connection_->Enqueue([=, this](bool cancelled) { return TransactCall(path, handler, done, cancelled); });
}

// Reads the value, lets the handler change it, and writes it back on condition that the ETag still
// matches. The handler runs again after each collision, up to MAX_TRANSACTION_ATTEMPTS times, so
// it must bear being repeated.
CloudTask HttpCloudDatabase::TransactCall(std::string path, TransactionHandler handler, TransactionCompletion done,
                                          bool cancelled) {
    TransactionOutcome outcome;
    if (cancelled) {
        outcome.status = TaskStatus::Cancelled;
    } else if (!connection_->HasToken()) {
        outcome.error = "not signed in";
    } else {
        HttpCall read("GET", DbPath(path));
        HttpReply current = co_await connection_->Send(read);
        if (!current.Ok()) outcome.error = current.error;
        std::minstd_rand jitter(std::random_device{}());
        // Only the body and ETag of current are replaced later, so its Ok() tells whether the
        // first read succeeded on every round.
        for (int attempt = 1; current.Ok() && attempt <= MAX_TRANSACTION_ATTEMPTS; ++attempt) {
            DataSnapshot snapshot(KeyOf(path), current.body);
            MutableData data(snapshot);
            if (handler(data) == TransactionResult::Abort || !data.NewValue()) {
                // The handler chose to keep what is there.
                outcome.status = TaskStatus::Completed;
                // Completed without committed being set tells the caller that nothing was written.
                outcome.snapshot = snapshot;
                break;
            }
            HttpCall write("PUT", DbPath(path), *data.NewValue(), true, current.etag);
            HttpReply written = co_await connection_->Send(write);
            if (written.Ok()) {
                outcome.status = TaskStatus::Completed;
                outcome.committed = true;
                outcome.snapshot = DataSnapshot(KeyOf(path), written.body);
                break;
            }
            // Only 412, a failed If-Match, is worth another round; any other failure, a lost
            // connection included, ends the transaction.
            if (written.status != 412) {
                outcome.error = written.error;
                break;
            }
            // Someone else changed the value first: the refusal carries the value now there and
            // its ETag, to run the handler on again. A random pause that grows with each
            // collision (up to a tenth of a second) spreads busy clients apart, so none of
            // them keeps losing the race.
            current.body = written.body;
            // Taking both from the refusal saves another GET before the next attempt.
            current.etag = written.etag;
            // In microseconds: 1000 after the first collision, 64000 after the seventh, then
            // 128000 cut to 100000. Limiting the shift to 10 keeps a high attempt number from
            // overflowing it.
            long long ceiling = std::min(100000LL, 500LL << std::min(attempt, 10));
            // A draw of 750 pauses for 0.00075 seconds; a draw of 0 goes on without suspending.
            co_await connection_->Pause(double(jitter() % ceiling) / 1e6);
        }
        // A failed read or write has left an error text by now, so this is reached only when every
        // attempt ended in a collision.
        if (outcome.status != TaskStatus::Completed && outcome.error.empty())
            outcome.error = "the value kept changing; gave up after " + std::to_string(MAX_TRANSACTION_ATTEMPTS) + " attempts";
    }
    if (done) done(outcome);
}

}  // namespace pb
