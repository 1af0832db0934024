// The cloud database on the community server's HTTP API (/v1/db). Reads, writes and
// transactions run on the connection's worker thread, and so do their completions.
#pragma once

#include <memory>

#include "platform/CloudDatabase.h"

namespace pb {

class CloudConnection;

class HttpCloudDatabase : public CloudDatabase {
public:
    explicit HttpCloudDatabase(std::shared_ptr<CloudConnection> connection);
    // Stops the connection's worker first, so no call of ours runs on after we are gone.
    ~HttpCloudDatabase() override;

    void Read(const std::string& path, const QueryShape& query, ReadCompletion done) override;
    void Write(const std::string& path, std::string json, WriteCompletion done) override;
    void Transact(const std::string& path, TransactionHandler handler, TransactionCompletion done) override;

    // How often a transaction runs its handler again after someone else changed the value
    // first, before it gives up.
    static constexpr int MAX_TRANSACTION_ATTEMPTS = 50;

private:
    std::shared_ptr<CloudConnection> connection_;
};

}  // namespace pb
