#include "server/SqliteLevelStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "server/LevelColumns.h"

namespace pb::server {
namespace {

// A prepared statement that finalises itself; Bind* take 1-based positions as SQLite does.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    // True while there is a row to read.
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db_));
    }
    std::string Text(int column) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    int64_t Integer(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

std::string SqlitePlaceholder(int n) { return "?" + std::to_string(n); }

StoredLevel ReadLevel(const Statement& s) {
    StoredLevel level;
    level.checksum = s.Text(0);
    level.dataAsString = s.Text(1);
    level.ownerName = s.Text(2);
    level.ownerID = s.Text(3);
    level.moves = s.Integer(4);
    level.timeCreated = s.Integer(5);
    level.title = s.Text(6);
    level.numberOfPlays = s.Integer(7);
    level.message = s.Text(8);
    return level;
}

void BindLevel(Statement& s, const StoredLevel& level) {
    s.Bind(1, level.checksum);
    s.Bind(2, level.dataAsString);
    s.Bind(3, level.ownerName);
    s.Bind(4, level.ownerID);
    s.Bind(5, level.moves);
    s.Bind(6, level.timeCreated);
    s.Bind(7, level.title);
    s.Bind(8, level.numberOfPlays);
    s.Bind(9, level.message);
}

}  // namespace

SqliteLevelStore::SqliteLevelStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("sqlite: cannot open the store: " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    Execute(
        "CREATE TABLE IF NOT EXISTS levels ("
        " checksum TEXT PRIMARY KEY, data_as_string TEXT NOT NULL, owner_name TEXT NOT NULL,"
        " owner_id TEXT NOT NULL, moves INTEGER NOT NULL, time_created INTEGER NOT NULL,"
        " title TEXT NOT NULL, number_of_plays INTEGER NOT NULL, message TEXT NOT NULL)");
    Execute("CREATE INDEX IF NOT EXISTS levels_by_plays ON levels (number_of_plays, checksum)");
    Execute("CREATE INDEX IF NOT EXISTS levels_by_time ON levels (time_created, checksum)");
    Execute("CREATE INDEX IF NOT EXISTS levels_by_owner ON levels (owner_id, checksum)");
    Execute("CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    Execute("INSERT OR IGNORE INTO counters (name, value) VALUES ('levelsCounterIncrement', 0)");
    Execute("CREATE TABLE IF NOT EXISTS users (uid TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE)");
}

SqliteLevelStore::~SqliteLevelStore() { sqlite3_close(db_); }

void SqliteLevelStore::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("sqlite: " + message);
    }
}

void SqliteLevelStore::AddUser(const std::string& uid, const std::string& tokenHash) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "INSERT INTO users (uid, token_hash) VALUES (?1, ?2)");
    s.Bind(1, uid);
    s.Bind(2, tokenHash);
    s.Step();
}

std::optional<std::string> SqliteLevelStore::UserWithTokenHash(const std::string& tokenHash) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT uid FROM users WHERE token_hash = ?1");
    s.Bind(1, tokenHash);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

std::optional<StoredLevel> SqliteLevelStore::FindLevel(const std::string& checksum) {
    std::lock_guard lock(mutex_);
    Statement s(db_, std::string("SELECT ") + LEVEL_TABLE_COLUMNS + " FROM levels WHERE checksum = ?1");
    s.Bind(1, checksum);
    if (!s.Step()) return std::nullopt;
    return ReadLevel(s);
}

std::vector<StoredLevel> SqliteLevelStore::QueryLevels(const LevelQuery& query) {
    std::lock_guard lock(mutex_);
    Statement s(db_, QueryLevelsSql(query, &SqlitePlaceholder));
    int next = 1;
    if (query.equalTo) {
        if (auto* number = std::get_if<int64_t>(&*query.equalTo)) s.Bind(next++, *number);
        else s.Bind(next++, std::get<std::string>(*query.equalTo));
    }
    if (query.limitToLast) s.Bind(next++, int64_t(*query.limitToLast));
    std::vector<StoredLevel> levels;
    while (s.Step()) levels.push_back(ReadLevel(s));
    if (query.limitToLast) std::reverse(levels.begin(), levels.end());
    return levels;
}

PutOutcome SqliteLevelStore::PutLevel(const StoredLevel& level) {
    std::lock_guard lock(mutex_);
    Execute("BEGIN IMMEDIATE");
    try {
        PutOutcome outcome;
        Statement insert(db_, std::string("INSERT INTO levels (") + LEVEL_TABLE_COLUMNS +
                                  ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT (checksum) DO NOTHING");
        BindLevel(insert, level);
        insert.Step();
        if (sqlite3_changes(db_) == 1) {
            Execute("UPDATE counters SET value = value + 1 WHERE name = 'levelsCounterIncrement'");
            outcome = PutOutcome::Created;
        } else {
            // Only the owner may replace a level; the owner test sits in the statement itself so
            // no other writer can slip in between a check and the write.
            Statement replace(db_,
                              "UPDATE levels SET data_as_string = ?2, owner_name = ?3, moves = ?5,"
                              " time_created = ?6, title = ?7, number_of_plays = ?8, message = ?9"
                              " WHERE checksum = ?1 AND owner_id = ?4");
            BindLevel(replace, level);
            replace.Step();
            outcome = sqlite3_changes(db_) == 1 ? PutOutcome::Replaced : PutOutcome::OwnedByOther;
        }
        Execute("COMMIT");
        return outcome;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

PlayCountOutcome SqliteLevelStore::SetPlayCount(const std::string& checksum, int64_t expected, int64_t next) {
    std::lock_guard lock(mutex_);
    Statement update(db_, "UPDATE levels SET number_of_plays = ?3 WHERE checksum = ?1 AND number_of_plays = ?2");
    update.Bind(1, checksum);
    update.Bind(2, expected);
    update.Bind(3, next);
    update.Step();
    if (sqlite3_changes(db_) == 1) return PlayCountOutcome::Updated;
    Statement exists(db_, "SELECT 1 FROM levels WHERE checksum = ?1");
    exists.Bind(1, checksum);
    return exists.Step() ? PlayCountOutcome::Stale : PlayCountOutcome::Missing;
}

int64_t SqliteLevelStore::LevelsCounter() {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT value FROM counters WHERE name = 'levelsCounterIncrement'");
    return s.Step() ? s.Integer(0) : 0;
}

}  // namespace pb::server
