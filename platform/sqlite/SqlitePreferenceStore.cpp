/*
 * Keeps string and integer preferences in a single SQLite table, reached through three statements
 * that are prepared on first use and then reused. Each write first makes sure a transaction is
 * open, and Flush ends it; reads go through the same connection, so they see writes not yet
 * committed. The constructor settles whether that connection is the file, a fresh file or memory.
 * If even memory fails, db_ stays null, and lookups then find nothing and writes do nothing.
 */
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Platform.h"

namespace pb {

namespace fs = std::filesystem;

namespace {

// One prepared statement, finalised on every path out.
class Statement {
public:
    // A null connection or a failed prepare leaves the statement null; Step then reports an error,
    // and finalising null does nothing.
    Statement(sqlite3* db, const char* sql) {
        if (db && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int number) { sqlite3_bind_int(stmt_, index, number); }
    int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The value column has no declared type, so SQLite stores what was bound without converting it.
// The text "7" stays text, which lets the typed lookups tell strings from integers.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file) : file_(std::move(file)) {
    Opened opened = OpenFile();
    if (opened == Opened::Ok) return;
    std::error_code ec;
    bool existed = fs::exists(file_, ec);
    // The connection is closed before the file is moved aside, and also after a failed open, since
    // SQLite can hand back a handle that still needs closing.
    Close();
    if (opened == Opened::Damaged) {
        fs::path aside = Files::MoveAside(file_);
        // The path is opened again only once the damaged file has been moved away from it.
        if (!aside.empty() && OpenFile() == Opened::Ok) {
            Log::Error("Preference store " + file_.string() + " is damaged; it was kept as " + aside.string() +
                       " and a fresh store started.");
            return;
        }
        Close();
    } else if (existed) {
        // A store that is there but cannot be read now (no permission, locked, a failing disk)
        // may well be read next time: it holds the player's progress, so it stays as it is.
        Log::Error("Preference store " + file_.string() +
                   " cannot be read; it is left as it is and preferences are kept in memory until the game ends.");
        OpenInMemory();
        return;
    }
    Log::Error("Preference store " + file_.string() + " could not be opened; preferences are kept in memory only.");
    OpenInMemory();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // Whatever was written since the last flush still reaches the file when the game ends.
    Flush();
    Close();
}

SqlitePreferenceStore::Opened SqlitePreferenceStore::OpenFile() {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return Opened::Unreadable;
    // A lock held by another connection is waited for up to two seconds before a call fails.
    sqlite3_busy_timeout(db_, 2000);
    // Only a file SQLite itself calls damaged is; any other failure says nothing of its pages.
    auto failure = [this] {
        // The mask reduces an extended code to its primary one: 779, a damaged index, becomes 11,
        // which is SQLITE_CORRUPT.
        int code = sqlite3_errcode(db_) & 0xff;
        return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? Opened::Damaged : Opened::Unreadable;
    };
    // WAL keeps a commit atomic across a crash; FULL syncs it so a flush survives power loss.
    if (!Run("PRAGMA journal_mode=WAL") || !Run("PRAGMA synchronous=FULL") || !Run(SCHEMA)) return failure();
    // Catches a file that opens but whose pages are damaged, before any reader trips on it.
    Statement check(db_, "PRAGMA quick_check");
    if (check.Step() != SQLITE_ROW) return failure();
    auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    // A sound file yields the single row "ok"; otherwise the rows describe problems, so the first
    // row is enough to decide.
    return result && std::string(result) == "ok" ? Opened::Ok : Opened::Damaged;
}

void SqlitePreferenceStore::OpenInMemory() {
    inMemory_ = true;
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK || !Run(SCHEMA)) Close();
}

// Statements are finalised first because SQLite keeps a connection alive while any remain. Closing
// rolls back an open transaction, so writes that should last need a Flush before this.
void SqlitePreferenceStore::Close() {
    for (auto*& stmt : prepared_) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    inTransaction_ = false;
}

bool SqlitePreferenceStore::Run(const char* sql) {
    if (!db_) return false;
    Statement s(db_, sql);
    int rc = s.Step();
    while (rc == SQLITE_ROW) rc = s.Step();
    return s.ok() && rc == SQLITE_DONE;
}

void SqlitePreferenceStore::BeginIfNeeded() {
    if (inTransaction_ || !db_) return;
    // IMMEDIATE takes the write lock here rather than at the first change. If it cannot be had,
    // the flag stays false: the write that follows commits by itself, and the next one tries to
    // begin again.
    inTransaction_ = Run("BEGIN IMMEDIATE");
}

sqlite3_stmt* SqlitePreferenceStore::Prepared(Query query) {
    // The order must match the Query enum, which indexes both this array and prepared_.
    static const char* const sql[QueryCount] = {
        "SELECT value FROM entries WHERE key = ?1",
        "INSERT OR REPLACE INTO entries(key, value) VALUES(?1, ?2)",
        "DELETE FROM entries WHERE key = ?1",
    };
    if (!db_) return nullptr;
    sqlite3_stmt*& stmt = prepared_[query];
    if (!stmt && sqlite3_prepare_v3(db_, sql[query], -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        stmt = nullptr;
    if (stmt) {
        // SQLite refuses to bind to a statement that is still running, so the reset has to come
        // before any new values.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    return stmt;
}

namespace {

// SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not outlive the call.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

// A key holding an integer gives no value here, just as FindInt gives none for text. The text is
// copied out before the reset, which invalidates SQLite's pointer.
std::optional<std::string> SqlitePreferenceStore::FindString(const std::string& key) {
    sqlite3_stmt* s = Prepared(Select);
    if (!s) return std::nullopt;
    BindText(s, 1, key);
    std::optional<std::string> value;
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_TEXT)
        value.emplace(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), size_t(sqlite3_column_bytes(s, 0)));
    // Resetting ends the read, so no read transaction lingers between calls.
    sqlite3_reset(s);
    return value;
}

std::optional<int> SqlitePreferenceStore::FindInt(const std::string& key) {
    sqlite3_stmt* s = Prepared(Select);
    if (!s) return std::nullopt;
    BindText(s, 1, key);
    std::optional<int> value;
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_INTEGER) value = sqlite3_column_int(s, 0);
    sqlite3_reset(s);
    return value;
}

// Replaces whatever the key held, including an integer, so a key has one value of one type at a
// time.
void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    BeginIfNeeded();
    sqlite3_stmt* s = Prepared(Upsert);
    if (!s) return;
    BindText(s, 1, key);
    BindText(s, 2, value);
    sqlite3_step(s);
    sqlite3_reset(s);
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    BeginIfNeeded();
    sqlite3_stmt* s = Prepared(Upsert);
    if (!s) return;
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, value);
    sqlite3_step(s);
    sqlite3_reset(s);
}

// Any type counts, so this can be true for a key where FindInt finds nothing.
bool SqlitePreferenceStore::HasKey(const std::string& key) {
    sqlite3_stmt* s = Prepared(Select);
    if (!s) return false;
    BindText(s, 1, key);
    bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_reset(s);
    return found;
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    BeginIfNeeded();
    sqlite3_stmt* s = Prepared(Delete);
    if (!s) return;
    BindText(s, 1, key);
    sqlite3_step(s);
    sqlite3_reset(s);
}

// The deletion joins the pending transaction, so values set after it and before the next Flush are
// committed together with it.
void SqlitePreferenceStore::DeleteAll() {
    BeginIfNeeded();
    Run("DELETE FROM entries");
}

void SqlitePreferenceStore::Flush() {
    // With nothing written since the last commit there is no transaction, and the call costs
    // nothing.
    if (!inTransaction_ || !db_) return;
    if (!Run("COMMIT")) Log::Error("Preference store " + file_.string() + ": " + sqlite3_errmsg(db_));
    // A failed commit may leave the transaction open; keep track of what SQLite says.
    inTransaction_ = sqlite3_get_autocommit(db_) == 0;
}

std::unique_ptr<SqlitePreferenceStore> InstallPreferenceStore(const Files& files) {
    auto store = std::make_unique<SqlitePreferenceStore>(files.DataPath(SqlitePreferenceStore::FILE_NAME));
    // The raw pointer stays valid after the return, because moving the unique_ptr does not move
    // the store itself.
    Platform().preferences = store.get();
    return store;
}

}  // namespace pb
