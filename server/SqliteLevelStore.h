// The community store in one SQLite file: the embedded default and the small deployment.
// One connection behind a mutex; SQLite serialises writers anyway, and WAL keeps the file
// sound when the process dies mid-write.
#pragma once

#include <mutex>
#include <string>

#include "server/LevelStore.h"

struct sqlite3;

namespace pb::server {

class SqliteLevelStore : public LevelStore {
public:
    explicit SqliteLevelStore(const std::string& path);
    ~SqliteLevelStore() override;
    SqliteLevelStore(const SqliteLevelStore&) = delete;
    SqliteLevelStore& operator=(const SqliteLevelStore&) = delete;

    void AddUser(const std::string& uid, const std::string& tokenHash) override;
    std::optional<std::string> UserWithTokenHash(const std::string& tokenHash) override;
    std::optional<StoredLevel> FindLevel(const std::string& checksum) override;
    std::vector<StoredLevel> QueryLevels(const LevelQuery& query) override;
    PutOutcome PutLevel(const StoredLevel& level) override;
    PlayCountOutcome SetPlayCount(const std::string& checksum, int64_t expected, int64_t next) override;
    int64_t LevelsCounter() override;

private:
    void Execute(const char* sql);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace pb::server
