/*
 * Keeps levels, users, players and a counter in SQLite through one writing connection and a pool
 * of read-only ones. A reading method borrows a connection through Reader, which waits for a free
 * one and returns it at scope end; a writing method holds writerMutex_ while it uses writer_. Both
 * get their statements from the connection's cache by SQL text, bind, step and copy the columns
 * out. Writes to levels call the listener once they are committed and the mutex is released.
 * SQLite failures surface as exceptions, with file damage as a type of its own.
 */
#include "server/SqliteLevelStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "server/LevelColumns.h"
#include "server/PlayerColumns.h"

namespace pb::server {
namespace {

// The connection's last error as an exception: a damaged file is told apart from the rest.
[[noreturn]] void Fail(sqlite3* db, const std::string& message) {
    // The low byte is the primary code, so an extended code such as SQLITE_CORRUPT_INDEX (779)
    // still counts as 11, SQLITE_CORRUPT. SQLite holds only the latest error of a connection, so
    // call this before using the connection for anything else.
    int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) throw DamagedStoreError("sqlite: " + message);
    throw std::runtime_error("sqlite: " + message);
}

// A statement prepared once per connection and kept; each use binds afresh and resets it
// afterwards. Bind* take 1-based positions as SQLite does.
class Statement {
public:
    // Borrows the handle, which the Connection's cache owns and finalizes. Two live Statements for
    // the same SQL on one connection would share bindings and position, so let one end before
    // preparing that SQL again.
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~Statement() {
        // Without the reset a query left before its last row would stay open and hold its read
        // snapshot, and SQLite refuses to bind to a statement in mid-run. Clearing the bindings
        // keeps old values from showing up in the next use.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT has SQLite copy the bytes at once, so the caller's string may go before
        // Step runs. The length is given in bytes, so no terminator is looked for.
        sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    // True while there is a row to read.
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail(db_, sqlite3_errmsg(db_));
    }
    std::string Text(int column) const {
        // Columns count from 0, unlike bind positions. The text is fetched before its byte count,
        // because fetching may convert the value and change its size. SQL NULL reads as an empty
        // string.
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    int64_t Integer(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

}  // namespace

class SqliteLevelStore::Connection {
public:
    Connection(const std::string& path, bool writer) {
        // Each connection is used by one thread at a time (the pool and the writer mutex see to
        // it), so SQLite's own locking per call is not needed.
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (writer ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            std::string message = db ? sqlite3_errmsg(db) : "out of memory";
            // SQLite usually hands out a handle even when opening fails, and it must be closed.
            // The destructor doesn't run for a constructor that throws, so that happens here,
            // after the message has been copied from the handle.
            sqlite3_close(db);
            db = nullptr;
            throw std::runtime_error("sqlite: cannot open the store: " + message);
        }
        // A lock held by another connection is waited for up to 5000 ms before the call fails with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(db, 5000);
        // SQLite itself then refuses a write on a pooled connection, so changes can't get past
        // writerMutex_.
        if (!writer) Execute("PRAGMA query_only=1");
    }
    ~Connection() {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    // The SQL text is the cache key, and entries stay until the connection closes. Pass values
    // through Bind and not inside the text, or each new value adds another kept statement.
    Statement Prepare(const std::string& sql) {
        auto found = statements_.find(sql);
        if (found == statements_.end()) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
                Fail(db, sqlite3_errmsg(db));
            found = statements_.emplace(sql, stmt).first;
        }
        return Statement(db, found->second);
    }

    void Execute(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // The text is copied before sqlite3_free, since Fail throws and nothing after it would
            // run.
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            Fail(db, message);
        }
    }

    // Every page of the file reads back (quick: no index is checked against its table).
    void CheckPages() {
        Statement check = Prepare("PRAGMA quick_check");
        // An intact file yields a single row, "ok"; otherwise the rows describe the problems
        // found, and the first is enough to reject the file.
        if (!check.Step() || check.Text(0) != "ok") throw DamagedStoreError("sqlite: the store's file is damaged");
    }

    sqlite3* db = nullptr;

private:
    // A handful of shapes: the queries differ only in their order member and options.
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

class SqliteLevelStore::Reader {
public:
    // Blocks while the pool is empty. Take one Reader per call and don't call another reading
    // method while holding it: with a pool of one, the thread would wait for itself. Declare it
    // before any Statement, so that the statement is reset before the connection goes back to the
    // pool.
    explicit Reader(SqliteLevelStore& store) : store_(store), connection_(store.TakeReader()) {}
    ~Reader() { store_.GiveBack(std::move(connection_)); }
    Connection* operator->() { return connection_.get(); }

private:
    SqliteLevelStore& store_;
    std::unique_ptr<Connection> connection_;
};

namespace {

std::string SqlitePlaceholder(int n) { return "?" + std::to_string(n); }

// Columns are read by position, so this order must match LEVEL_TABLE_COLUMNS. BindLevel writes the
// same order one higher: moves is column 4 here and parameter 5 there.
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

PlayerRecord ReadPlayer(const Statement& s) {
    return {s.Text(0), s.Text(1), s.Integer(2), s.Integer(3)};
}

// Fills all nine parameters for both the insert and the replace in PutLevel, so a number means the
// same member in either statement.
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

SqliteLevelStore::SqliteLevelStore(const std::string& path, int readers) : path_(path) {
    // The writer comes first because it alone may create the file; the readers open at the end,
    // when the journal mode and the tables are in place.
    writer_ = std::make_unique<Connection>(path, true);
    writer_->Execute("PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL doesn't sync on each commit: a power cut may lose the latest commits but
    // leaves the file consistent.
    writer_->Execute("PRAGMA synchronous=NORMAL");
    writer_->Execute(
        "CREATE TABLE IF NOT EXISTS levels ("
        " checksum TEXT PRIMARY KEY, data_as_string TEXT NOT NULL, owner_name TEXT NOT NULL,"
        " owner_id TEXT NOT NULL, moves INTEGER NOT NULL, time_created INTEGER NOT NULL,"
        " title TEXT NOT NULL, number_of_plays INTEGER NOT NULL, message TEXT NOT NULL)");
    // The checksum as second column gives rows with equal plays a fixed order within the index.
    writer_->Execute("CREATE INDEX IF NOT EXISTS levels_by_plays ON levels (number_of_plays, checksum)");
    writer_->Execute("CREATE INDEX IF NOT EXISTS levels_by_time ON levels (time_created, checksum)");
    writer_->Execute("CREATE INDEX IF NOT EXISTS levels_by_owner ON levels (owner_id, checksum)");
    writer_->Execute("CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    // OR IGNORE keeps the count of an existing store. The row has to be there, because PutLevel
    // only updates it.
    writer_->Execute("INSERT OR IGNORE INTO counters (name, value) VALUES ('levelsCounterIncrement', 0)");
    writer_->Execute("CREATE TABLE IF NOT EXISTS users (uid TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE)");
    writer_->Execute(PLAYERS_TABLE);
    writer_->Execute(PLAYERS_BY_SCORE);
    writer_->CheckPages();
    // Zero or a negative number still gives one reader; with none, TakeReader would wait forever.
    for (int i = 0; i < std::max(1, readers); ++i) readers_.push_back(std::make_unique<Connection>(path, false));
}

// Defined here, where Connection is a complete type, as destroying the unique_ptr members needs
// it.
SqliteLevelStore::~SqliteLevelStore() = default;

std::unique_ptr<SqliteLevelStore::Connection> SqliteLevelStore::TakeReader() {
    std::unique_lock lock(readersMutex_);
    // The predicate is tested again after each wake-up, so a spurious one, or a connection already
    // taken by another thread, just leads to more waiting.
    readerFree_.wait(lock, [this] { return !readers_.empty(); });
    // The connection returned last goes out first, so its prepared statements are reused.
    auto reader = std::move(readers_.back());
    readers_.pop_back();
    return reader;
}

void SqliteLevelStore::GiveBack(std::unique_ptr<Connection> reader) {
    {
        std::lock_guard lock(readersMutex_);
        readers_.push_back(std::move(reader));
    }
    // One connection came back, so one waiter is woken, and after the lock is released, so it
    // needn't wait for this thread.
    readerFree_.notify_one();
}

// listener_ has no lock of its own: set it before other threads start writing.
void SqliteLevelStore::WatchChanges(ChangeListener listener) { listener_ = std::move(listener); }

void SqliteLevelStore::Changed(LevelChange::Kind kind, const std::string& checksum) {
    // Runs on the writing thread, which doesn't return to its caller until the listener is done.
    if (listener_) listener_({kind, checksum});
}

void SqliteLevelStore::AddUser(const std::string& uid, const std::string& tokenHash) {
    std::lock_guard lock(writerMutex_);
    Statement s = writer_->Prepare("INSERT INTO users (uid, token_hash) VALUES (?1, ?2)");
    s.Bind(1, uid);
    s.Bind(2, tokenHash);
    // A uid or token hash already in the table breaks a uniqueness constraint, and Step throws.
    s.Step();
}

std::optional<std::string> SqliteLevelStore::UserWithTokenHash(const std::string& tokenHash) {
    Reader reader(*this);
    Statement s = reader->Prepare("SELECT uid FROM users WHERE token_hash = ?1");
    s.Bind(1, tokenHash);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

std::optional<StoredLevel> SqliteLevelStore::FindLevel(const std::string& checksum) {
    Reader reader(*this);
    Statement s = reader->Prepare(std::string("SELECT ") + LEVEL_TABLE_COLUMNS + " FROM levels WHERE checksum = ?1");
    s.Bind(1, checksum);
    if (!s.Step()) return std::nullopt;
    return ReadLevel(s);
}

std::vector<StoredLevel> SqliteLevelStore::QueryLevels(const LevelQuery& query) {
    Reader reader(*this);
    Statement s = reader->Prepare(QueryLevelsSql(query, &SqlitePlaceholder));
    // Parameters are numbered as they are used: with equalTo and a limit of 10, the limit is ?2;
    // without equalTo it is ?1. QueryLevelsSql must number them alike.
    int next = 1;
    if (query.equalTo) {
        if (auto* number = std::get_if<int64_t>(&*query.equalTo)) s.Bind(next++, *number);
        else s.Bind(next++, std::get<std::string>(*query.equalTo));
    }
    if (query.limitToLast) s.Bind(next++, int64_t(*query.limitToLast));
    std::vector<StoredLevel> levels;
    while (s.Step()) levels.push_back(ReadLevel(s));
    // Rows fetched as 9, 7, 5 are handed out as 5, 7, 9.
    if (query.limitToLast) std::reverse(levels.begin(), levels.end());
    return levels;
}

PutOutcome SqliteLevelStore::PutLevel(const StoredLevel& level) {
    PutOutcome outcome;
    {
        std::lock_guard lock(writerMutex_);
        // IMMEDIATE takes the write lock now rather than at the first write. It stands outside the
        // try because a failure here leaves no transaction to roll back.
        writer_->Execute("BEGIN IMMEDIATE");
        try {
            bool created;
            {
                Statement insert = writer_->Prepare(
                    std::string("INSERT INTO levels (") + LEVEL_TABLE_COLUMNS +
                    ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT (checksum) DO NOTHING");
                BindLevel(insert, level);
                insert.Step();
                // Read straight after the insert, before another write replaces the count. A
                // checksum already stored gives 0, not an error.
                created = sqlite3_changes(writer_->db) == 1;
            }
            if (created) {
                // In the same transaction as the insert, so the counter and the new row are
                // committed together or not at all. A replacement doesn't count.
                writer_->Execute("UPDATE counters SET value = value + 1 WHERE name = 'levelsCounterIncrement'");
                outcome = PutOutcome::Created;
            } else {
                // Only the owner may replace a level; the owner test sits in the statement itself
                // so no other writer can slip in between a check and the write.
                Statement replace = writer_->Prepare(
                    "UPDATE levels SET data_as_string = ?2, owner_name = ?3, moves = ?5,"
                    " time_created = ?6, title = ?7, number_of_plays = ?8, message = ?9"
                    " WHERE checksum = ?1 AND owner_id = ?4");
                BindLevel(replace, level);
                replace.Step();
                // The insert has just shown that the checksum exists, so no changed row can only
                // mean another owner_id.
                outcome = sqlite3_changes(writer_->db) == 1 ? PutOutcome::Replaced : PutOutcome::OwnedByOther;
            }
            writer_->Execute("COMMIT");
        } catch (...) {
            // Called directly and its result ignored: Execute would throw if the rollback failed
            // and hide the first error.
            sqlite3_exec(writer_->db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    // Told only after the commit and outside the mutex, so a listener may call the store, even to
    // write, without locking writerMutex_ twice.
    if (outcome == PutOutcome::Created) Changed(LevelChange::Kind::Created, level.checksum);
    if (outcome == PutOutcome::Replaced) Changed(LevelChange::Kind::Stored, level.checksum);
    return outcome;
}

PlayCountOutcome SqliteLevelStore::SetPlayCount(const std::string& checksum, int64_t expected, int64_t next) {
    PlayCountOutcome outcome;
    {
        std::lock_guard lock(writerMutex_);
        // Compare and set in one statement: with 7 stored, expected 7 and next 8 gives Updated,
        // and a second caller still expecting 7 gets Stale.
        Statement update =
            writer_->Prepare("UPDATE levels SET number_of_plays = ?3 WHERE checksum = ?1 AND number_of_plays = ?2");
        update.Bind(1, checksum);
        update.Bind(2, expected);
        update.Bind(3, next);
        update.Step();
        if (sqlite3_changes(writer_->db) == 1) {
            outcome = PlayCountOutcome::Updated;
        } else {
            // No row changed, so this lookup tells a differing count from an absent level. The
            // mutex is still held, so no other write of this store comes between.
            Statement exists = writer_->Prepare("SELECT 1 FROM levels WHERE checksum = ?1");
            exists.Bind(1, checksum);
            outcome = exists.Step() ? PlayCountOutcome::Stale : PlayCountOutcome::Missing;
        }
    }
    if (outcome == PlayCountOutcome::Updated) Changed(LevelChange::Kind::Plays, checksum);
    return outcome;
}

std::optional<int64_t> SqliteLevelStore::AddPlays(const std::string& checksum, int64_t count) {
    std::optional<int64_t> plays;
    {
        std::lock_guard lock(writerMutex_);
        // The sum is made inside the statement, so concurrent calls lose nothing: 10 plays plus 3
        // returns 13. An unknown checksum returns no row and leaves plays empty.
        Statement update = writer_->Prepare(
            "UPDATE levels SET number_of_plays = number_of_plays + ?2 WHERE checksum = ?1 RETURNING number_of_plays");
        update.Bind(1, checksum);
        update.Bind(2, count);
        if (update.Step()) {
            plays = update.Integer(0);
            // RETURNING hands the row over before the statement is done; stepping to its end
            // commits. (Stepping once more after the end would run the statement again.)
            while (update.Step()) {
            }
        }
    }
    if (plays) Changed(LevelChange::Kind::Plays, checksum);
    return plays;
}

int64_t SqliteLevelStore::LevelsCounter() {
    Reader reader(*this);
    Statement s = reader->Prepare("SELECT value FROM counters WHERE name = 'levelsCounterIncrement'");
    return s.Step() ? s.Integer(0) : 0;
}

// --- the game services ---

bool SqliteLevelStore::SetDisplayName(const std::string& uid, const std::string& displayName) {
    std::lock_guard lock(writerMutex_);
    Statement s = writer_->Prepare(SET_DISPLAY_NAME);
    s.Bind(1, uid);
    s.Bind(2, displayName);
    s.Step();
    return sqlite3_changes(writer_->db) == 1;
}

std::optional<PlayerRecord> SqliteLevelStore::FindPlayer(const std::string& uid) {
    Reader reader(*this);
    Statement s = reader->Prepare(FIND_PLAYER);
    s.Bind(1, uid);
    if (!s.Step()) return std::nullopt;
    return ReadPlayer(s);
}

std::optional<PlayerRecord> SqliteLevelStore::OfferScore(const std::string& uid, int64_t score, int64_t nowMillis) {
    // Held over both statements, so the record returned is the one standing right after this
    // offer, with no other write of this store in between.
    std::lock_guard lock(writerMutex_);
    {
        Statement offer = writer_->Prepare(OFFER_SCORE);
        offer.Bind(1, uid);
        offer.Bind(2, score);
        offer.Bind(3, nowMillis);
        offer.Step();
    }
    // Read back on the writer, which has just seen its own write.
    Statement s = writer_->Prepare(FIND_PLAYER);
    s.Bind(1, uid);
    if (!s.Step()) return std::nullopt;
    return ReadPlayer(s);
}

std::vector<PlayerRecord> SqliteLevelStore::TopScores(int count) {
    Reader reader(*this);
    Statement s = reader->Prepare(TOP_SCORES);
    s.Bind(1, int64_t(count));
    std::vector<PlayerRecord> players;
    while (s.Step()) players.push_back(ReadPlayer(s));
    return players;
}

std::optional<int64_t> SqliteLevelStore::RankOf(const std::string& uid) {
    Reader reader(*this);
    Statement s = reader->Prepare(RANK_OF);
    s.Bind(1, uid);
    if (!s.Step()) return std::nullopt;
    return s.Integer(0);
}

}  // namespace pb::server
