// The cloud database on the community server's HTTP API (/v1/db). Reads, writes and
// transactions are calls of the connection's queue, and their completions run on its
// transport's thread (a worker, or the browser's main loop).
#pragma once

#include <memory>

#include "platform/CloudDatabase.h"
#include "platform/cloud/CloudConnection.h"

namespace pb {

class HttpCloudDatabase : public CloudDatabase {
public:
    explicit HttpCloudDatabase(std::shared_ptr<CloudConnection> connection);
    // Stops the connection first, so no call of ours runs on after we are gone.
    ~HttpCloudDatabase() override;

    void Read(const std::string& path, const QueryShape& query, ReadCompletion done) override;
    void Write(const std::string& path, std::string json, WriteCompletion done) override;
    void Transact(const std::string& path, TransactionHandler handler, TransactionCompletion done) override;

    // How often a transaction runs its handler again after someone else changed the value
    // first, before it gives up.
    static constexpr int MAX_TRANSACTION_ATTEMPTS = 50;

private:
    // The calls: their parameters are the coroutines' own copies.
    CloudTask ReadCall(std::string path, QueryShape query, ReadCompletion done, bool cancelled);
    CloudTask WriteCall(std::string path, std::string json, WriteCompletion done, bool cancelled);
    CloudTask TransactCall(std::string path, TransactionHandler handler, TransactionCompletion done, bool cancelled);

    std::shared_ptr<CloudConnection> connection_;
};

}  // namespace pb
