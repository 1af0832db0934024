// The community store in PostgreSQL, for when one machine is no longer enough. A small pool of
// connections lets the server's threads work side by side; the database does the locking.
#pragma once

#include <memory>
#include <string>

#include "server/LevelStore.h"

namespace pb::server {

class PostgresLevelStore : public LevelStore {
public:
    // `url` is a libpq connection URL; it may hold a password, so it is never logged.
    explicit PostgresLevelStore(const std::string& url, int poolSize = 8);
    ~PostgresLevelStore() override;

    void AddUser(const std::string& uid, const std::string& tokenHash) override;
    std::optional<std::string> UserWithTokenHash(const std::string& tokenHash) override;
    std::optional<StoredLevel> FindLevel(const std::string& checksum) override;
    std::vector<StoredLevel> QueryLevels(const LevelQuery& query) override;
    PutOutcome PutLevel(const StoredLevel& level) override;
    PlayCountOutcome SetPlayCount(const std::string& checksum, int64_t expected, int64_t next) override;
    int64_t LevelsCounter() override;

private:
    class Pool;
    std::unique_ptr<Pool> pool_;
};

}  // namespace pb::server
