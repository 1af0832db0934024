// The community store in PostgreSQL, for when one machine is no longer enough: any number of
// server processes share one database. A small pool of connections lets a server's threads work
// side by side; the database does the locking. Every write tells the other processes what it
// changed through NOTIFY in its own transaction, and each process LISTENs on a connection of
// its own, so their cached answers follow the database.
#pragma once

#include <memory>
#include <string>

#include "server/LevelStore.h"

namespace pb::server {

class PostgresLevelStore : public LevelStore {
public:
    // `url` is a libpq connection URL; it may hold a password, so it is never logged.
    explicit PostgresLevelStore(const std::string& url, int poolSize = 8);
    // The channel the writes NOTIFY on.
    static constexpr const char* CHANGE_CHANNEL = "pushball_level_changes";
    ~PostgresLevelStore() override;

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

private:
    class Pool;
    class Listener;
    void Changed(LevelChange::Kind kind, const std::string& checksum);

    std::string url_;
    std::unique_ptr<Pool> pool_;
    ChangeListener listener_;
    std::unique_ptr<Listener> watcher_;
};

}  // namespace pb::server
