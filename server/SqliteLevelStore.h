// The community store in one SQLite file: the embedded default and the one-machine deployment.
// One writer connection behind a mutex (SQLite lets one writer in at a time anyway) and a pool
// of reader connections beside it: in WAL mode readers never wait for the writer, and WAL keeps
// the file sound when the process dies mid-write. The file belongs to one server process; more
// processes share a PostgreSQL store instead.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/LevelStore.h"

namespace pb::server {

class SqliteLevelStore : public LevelStore {
public:
    explicit SqliteLevelStore(const std::string& path, int readers = 4);
    ~SqliteLevelStore() override;
    SqliteLevelStore(const SqliteLevelStore&) = delete;
    SqliteLevelStore& operator=(const SqliteLevelStore&) = delete;

    void AddUser(const std::string& uid, const std::string& tokenHash) override;
    std::optional<std::string> UserWithTokenHash(const std::string& tokenHash) override;
    std::optional<StoredLevel> FindLevel(const std::string& checksum) override;
    std::vector<StoredLevel> QueryLevels(const LevelQuery& query) override;
    PutOutcome PutLevel(const StoredLevel& level) override;
    PlayCountOutcome SetPlayCount(const std::string& checksum, int64_t expected, int64_t next) override;
    std::optional<int64_t> AddPlays(const std::string& checksum, int64_t count) override;
    int64_t LevelsCounter() override;
    bool SetDisplayName(const std::string& uid, const std::string& displayName) override;
    std::optional<PlayerRecord> FindPlayer(const std::string& uid) override;
    std::optional<PlayerRecord> OfferScore(const std::string& uid, int64_t score, int64_t nowMillis) override;
    std::vector<PlayerRecord> TopScores(int count) override;
    std::optional<int64_t> RankOf(const std::string& uid) override;
    void WatchChanges(ChangeListener listener) override;

    class Connection;

private:
    // A reader for the length of one call.
    class Reader;
    std::unique_ptr<Connection> TakeReader();
    void GiveBack(std::unique_ptr<Connection> reader);
    void Changed(LevelChange::Kind kind, const std::string& checksum);

    std::string path_;
    std::mutex writerMutex_;
    std::unique_ptr<Connection> writer_;
    std::mutex readersMutex_;
    std::condition_variable readerFree_;
    std::vector<std::unique_ptr<Connection>> readers_;
    ChangeListener listener_;
};

}  // namespace pb::server
