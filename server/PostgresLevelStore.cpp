#include "server/PostgresLevelStore.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <pqxx/pqxx>
#include <stdexcept>
#include <vector>

#include "server/LevelColumns.h"

namespace pb::server {

// Connections are made on demand up to the pool size and handed out one per operation. A
// connection that broke is dropped, so the next operation opens a fresh one.
class PostgresLevelStore::Pool {
public:
    Pool(std::string url, int size) : url_(std::move(url)), size_(size) {}

    template <class Work>
    auto Run(Work&& work) {
        std::unique_ptr<pqxx::connection> connection = Take();
        try {
            auto result = work(*connection);
            Give(std::move(connection));
            return result;
        } catch (const pqxx::broken_connection&) {
            Drop();
            throw;
        } catch (...) {
            Give(std::move(connection));
            throw;
        }
    }

    std::unique_ptr<pqxx::connection> Connect() {
        try {
            return std::make_unique<pqxx::connection>(url_);
        } catch (const std::exception& e) {
            // libpq's own message may echo parts of the address; keep only our words.
            throw std::runtime_error("postgresql: cannot connect to the database");
        }
    }

private:
    std::unique_ptr<pqxx::connection> Take() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!idle_.empty()) {
                auto connection = std::move(idle_.back());
                idle_.pop_back();
                return connection;
            }
            if (open_ < size_) {
                ++open_;
                lock.unlock();
                try {
                    return Connect();
                } catch (...) {
                    Drop();
                    throw;
                }
            }
            available_.wait(lock);
        }
    }
    void Give(std::unique_ptr<pqxx::connection> connection) {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
        available_.notify_one();
    }
    void Drop() {
        std::lock_guard lock(mutex_);
        --open_;
        available_.notify_one();
    }

    std::string url_;
    int size_;
    int open_ = 0;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<pqxx::connection>> idle_;
};

namespace {

std::string PostgresPlaceholder(int n) { return "$" + std::to_string(n); }

StoredLevel ReadLevel(const pqxx::row& row) {
    StoredLevel level;
    level.checksum = row[0].as<std::string>();
    level.dataAsString = row[1].as<std::string>();
    level.ownerName = row[2].as<std::string>();
    level.ownerID = row[3].as<std::string>();
    level.moves = row[4].as<int64_t>();
    level.timeCreated = row[5].as<int64_t>();
    level.title = row[6].as<std::string>();
    level.numberOfPlays = row[7].as<int64_t>();
    level.message = row[8].as<std::string>();
    return level;
}

std::vector<StoredLevel> ReadLevels(const pqxx::result& result) {
    std::vector<StoredLevel> levels;
    levels.reserve(result.size());
    for (const auto& row : result) levels.push_back(ReadLevel(row));
    return levels;
}

}  // namespace

PostgresLevelStore::PostgresLevelStore(const std::string& url, int poolSize)
    : pool_(std::make_unique<Pool>(url, poolSize)) {
    pool_->Run([](pqxx::connection& c) {
        pqxx::work w(c);
        w.exec(
            "CREATE TABLE IF NOT EXISTS levels ("
            " checksum TEXT PRIMARY KEY, data_as_string TEXT NOT NULL, owner_name TEXT NOT NULL,"
            " owner_id TEXT NOT NULL, moves BIGINT NOT NULL, time_created BIGINT NOT NULL,"
            " title TEXT NOT NULL, number_of_plays BIGINT NOT NULL, message TEXT NOT NULL)");
        w.exec("CREATE INDEX IF NOT EXISTS levels_by_plays ON levels (number_of_plays, checksum)");
        w.exec("CREATE INDEX IF NOT EXISTS levels_by_time ON levels (time_created, checksum)");
        w.exec("CREATE INDEX IF NOT EXISTS levels_by_owner ON levels (owner_id, checksum)");
        w.exec("CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value BIGINT NOT NULL)");
        w.exec(
            "INSERT INTO counters (name, value) VALUES ('levelsCounterIncrement', 0)"
            " ON CONFLICT (name) DO NOTHING");
        w.exec("CREATE TABLE IF NOT EXISTS users (uid TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE)");
        w.commit();
        return 0;
    });
}

PostgresLevelStore::~PostgresLevelStore() = default;

void PostgresLevelStore::AddUser(const std::string& uid, const std::string& tokenHash) {
    pool_->Run([&](pqxx::connection& c) {
        pqxx::work w(c);
        w.exec_params("INSERT INTO users (uid, token_hash) VALUES ($1, $2)", uid, tokenHash);
        w.commit();
        return 0;
    });
}

std::optional<std::string> PostgresLevelStore::UserWithTokenHash(const std::string& tokenHash) {
    return pool_->Run([&](pqxx::connection& c) -> std::optional<std::string> {
        pqxx::work w(c);
        auto r = w.exec_params("SELECT uid FROM users WHERE token_hash = $1", tokenHash);
        w.commit();
        if (r.empty()) return std::nullopt;
        return r[0][0].as<std::string>();
    });
}

std::optional<StoredLevel> PostgresLevelStore::FindLevel(const std::string& checksum) {
    return pool_->Run([&](pqxx::connection& c) -> std::optional<StoredLevel> {
        pqxx::work w(c);
        auto r = w.exec_params(std::string("SELECT ") + LEVEL_TABLE_COLUMNS + " FROM levels WHERE checksum = $1", checksum);
        w.commit();
        if (r.empty()) return std::nullopt;
        return ReadLevel(r[0]);
    });
}

std::vector<StoredLevel> PostgresLevelStore::QueryLevels(const LevelQuery& query) {
    const std::string sql = QueryLevelsSql(query, &PostgresPlaceholder);
    auto levels = pool_->Run([&](pqxx::connection& c) {
        pqxx::work w(c);
        pqxx::result r;
        if (!query.equalTo) {
            r = query.limitToLast ? w.exec_params(sql, int64_t(*query.limitToLast)) : w.exec(sql);
        } else if (auto* number = std::get_if<int64_t>(&*query.equalTo)) {
            r = query.limitToLast ? w.exec_params(sql, *number, int64_t(*query.limitToLast)) : w.exec_params(sql, *number);
        } else {
            const auto& text = std::get<std::string>(*query.equalTo);
            r = query.limitToLast ? w.exec_params(sql, text, int64_t(*query.limitToLast)) : w.exec_params(sql, text);
        }
        w.commit();
        return ReadLevels(r);
    });
    if (query.limitToLast) std::reverse(levels.begin(), levels.end());
    return levels;
}

PutOutcome PostgresLevelStore::PutLevel(const StoredLevel& level) {
    return pool_->Run([&](pqxx::connection& c) {
        pqxx::work w(c);
        auto inserted = w.exec_params(std::string("INSERT INTO levels (") + LEVEL_TABLE_COLUMNS +
                                          ") VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (checksum) DO NOTHING",
                                      level.checksum, level.dataAsString, level.ownerName, level.ownerID, level.moves,
                                      level.timeCreated, level.title, level.numberOfPlays, level.message);
        PutOutcome outcome;
        if (inserted.affected_rows() == 1) {
            w.exec("UPDATE counters SET value = value + 1 WHERE name = 'levelsCounterIncrement'");
            outcome = PutOutcome::Created;
        } else {
            // The owner test is part of the write, so no other writer slips in between.
            auto replaced = w.exec_params(
                "UPDATE levels SET data_as_string = $2, owner_name = $3, moves = $5, time_created = $6,"
                " title = $7, number_of_plays = $8, message = $9 WHERE checksum = $1 AND owner_id = $4",
                level.checksum, level.dataAsString, level.ownerName, level.ownerID, level.moves, level.timeCreated,
                level.title, level.numberOfPlays, level.message);
            outcome = replaced.affected_rows() == 1 ? PutOutcome::Replaced : PutOutcome::OwnedByOther;
        }
        w.commit();
        return outcome;
    });
}

PlayCountOutcome PostgresLevelStore::SetPlayCount(const std::string& checksum, int64_t expected, int64_t next) {
    return pool_->Run([&](pqxx::connection& c) {
        pqxx::work w(c);
        auto updated = w.exec_params(
            "UPDATE levels SET number_of_plays = $3 WHERE checksum = $1 AND number_of_plays = $2", checksum, expected,
            next);
        PlayCountOutcome outcome = PlayCountOutcome::Updated;
        if (updated.affected_rows() != 1) {
            auto exists = w.exec_params("SELECT 1 FROM levels WHERE checksum = $1", checksum);
            outcome = exists.empty() ? PlayCountOutcome::Missing : PlayCountOutcome::Stale;
        }
        w.commit();
        return outcome;
    });
}

int64_t PostgresLevelStore::LevelsCounter() {
    return pool_->Run([](pqxx::connection& c) {
        pqxx::work w(c);
        auto r = w.exec("SELECT value FROM counters WHERE name = 'levelsCounterIncrement'");
        w.commit();
        return r.empty() ? int64_t(0) : r[0][0].as<int64_t>();
    });
}

}  // namespace pb::server
