#include "platform/cloud/HttpCloudDatabase.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "platform/cloud/CloudConnection.h"
#include "platform/curl/CurlTransport.h"

namespace pb {
namespace {

std::string DbPath(const std::string& path) {
    std::string escaped = "/v1/db";
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/'))
        if (!part.empty()) escaped += "/" + curl::Escape(part);
    return escaped;
}

std::string KeyOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithQuery(const std::string& path, const QueryShape& query) {
    std::string url = DbPath(path);
    char separator = '?';
    auto add = [&](const char* name, const std::string& value) {
        url += separator;
        url += name;
        url += "=" + curl::Escape(value);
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
    if (query.orderByChild.empty()) return DataSnapshot(KeyOf(path), body);
    auto list = nlohmann::json::parse(body, nullptr, false);
    if (!list.is_array()) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> children;
    for (const auto& item : list) {
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string() || !item.contains("value"))
            return std::nullopt;
        children.emplace_back(item["key"].get<std::string>(), item["value"].dump());
    }
    return DataSnapshot::OfChildren(KeyOf(path), children);
}

}  // namespace

HttpCloudDatabase::HttpCloudDatabase(std::shared_ptr<CloudConnection> connection) : connection_(std::move(connection)) {}

HttpCloudDatabase::~HttpCloudDatabase() { connection_->Stop(); }

void HttpCloudDatabase::Read(const std::string& path, const QueryShape& query, ReadCompletion done) {
    connection_->Enqueue([this, path, query, done = std::move(done)](bool cancelled) {
        ReadResult result;
        if (cancelled) {
            result.status = TaskStatus::Cancelled;
        } else {
            HttpReply reply = connection_->Send({"GET", WithQuery(path, query)});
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
        if (done) done(result);
    });
}

void HttpCloudDatabase::Write(const std::string& path, std::string json, WriteCompletion done) {
    connection_->Enqueue([this, path, json = std::move(json), done = std::move(done)](bool cancelled) {
        WriteResult result;
        if (cancelled) {
            result.status = TaskStatus::Cancelled;
        } else if (!connection_->HasToken()) {
            result.error = "not signed in";
        } else {
            HttpReply reply = connection_->Send({"PUT", DbPath(path), json, true});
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
    });
}

void HttpCloudDatabase::Transact(const std::string& path, TransactionHandler handler, TransactionCompletion done) {
    connection_->Enqueue([this, path, handler = std::move(handler), done = std::move(done)](bool cancelled) {
        TransactionOutcome outcome;
        auto finish = [&] {
            if (done) done(outcome);
        };
        if (cancelled) {
            outcome.status = TaskStatus::Cancelled;
            return finish();
        }
        if (!connection_->HasToken()) {
            outcome.error = "not signed in";
            return finish();
        }
        HttpReply current = connection_->Send({"GET", DbPath(path)});
        if (!current.Ok()) {
            outcome.error = current.error;
            return finish();
        }
        std::minstd_rand jitter(std::random_device{}());
        for (int attempt = 1; attempt <= MAX_TRANSACTION_ATTEMPTS; ++attempt) {
            DataSnapshot snapshot(KeyOf(path), current.body);
            MutableData data(snapshot);
            if (handler(data) == TransactionResult::Abort || !data.NewValue()) {
                // The handler chose to keep what is there.
                outcome.status = TaskStatus::Completed;
                outcome.snapshot = snapshot;
                return finish();
            }
            HttpReply written = connection_->Send({"PUT", DbPath(path), *data.NewValue(), true, current.etag});
            if (written.Ok()) {
                outcome.status = TaskStatus::Completed;
                outcome.committed = true;
                outcome.snapshot = DataSnapshot(KeyOf(path), written.body);
                return finish();
            }
            if (written.status != 412) {
                outcome.error = written.error;
                return finish();
            }
            // Someone else changed the value first: the refusal carries the value now there and
            // its ETag, to run the handler on again. A random pause that grows with each
            // collision (up to a tenth of a second) spreads busy clients apart, so none of
            // them keeps losing the race.
            current.body = written.body;
            current.etag = written.etag;
            long long ceiling = std::min(100000LL, 500LL << std::min(attempt, 10));
            std::this_thread::sleep_for(std::chrono::microseconds(jitter() % ceiling));
        }
        outcome.error = "the value kept changing; gave up after " + std::to_string(MAX_TRANSACTION_ATTEMPTS) + " attempts";
        finish();
    });
}

}  // namespace pb
