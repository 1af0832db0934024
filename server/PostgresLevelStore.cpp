/*
 * Runs the store's operations as lambdas on pooled connections, with each lambda opening its own
 * pqxx transaction and turning rows into plain structs before the connection goes back. A write
 * that changes a level reports it twice: pg_notify sends it with the commit to the processes that
 * listen, and Changed then tells this process's listener directly. The Listener has a connection
 * and a thread of its own outside the pool, so waiting for notifications never takes a connection
 * from the operations. The listener callback can therefore run on several threads.
 */
#include "server/PostgresLevelStore.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <pqxx/pqxx>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/LevelColumns.h"
#include "server/PlayerColumns.h"

namespace pb::server {

// Connections are made on demand up to the pool size and handed out one per operation. A
// connection that broke is dropped, so the next operation opens a fresh one.
class PostgresLevelStore::Pool {
public:
    // Nothing is opened here. The size must be at least 1, or Take would wait for ever.
    Pool(std::string url, int size) : url_(std::move(url)), size_(size) {}

    // Lends one connection to the work for the length of the call. The work must return a value,
    // because the result is held while the connection is given back; that is why lambdas with
    // nothing to say return 0.
    template <class Work>
    auto Run(Work&& work) {
        std::unique_ptr<pqxx::connection> connection = Take();
        try {
            auto result = work(*connection);
            Give(std::move(connection));
            return result;
        } catch (const pqxx::broken_connection&) {
            // Frees the slot only; the broken connection itself is closed when the unique_ptr goes
            // out of scope.
            Drop();
            throw;
        } catch (...) {
            // Other errors, such as a violated constraint, leave the connection usable. The work's
            // transaction object was destroyed as the exception left the lambda, which rolled it
            // back, so the next borrower starts fresh.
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
    // Prefers an idle connection, then opens a new one while there is room, and otherwise waits.
    // With a size of 2 and both connections lent out, a third caller sleeps until Give or Drop
    // wakes it, then looks at both conditions again.
    std::unique_ptr<pqxx::connection> Take() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!idle_.empty()) {
                auto connection = std::move(idle_.back());
                idle_.pop_back();
                return connection;
            }
            if (open_ < size_) {
                // The slot is claimed before the lock is released, so threads connecting at the
                // same time cannot go past the size. Connecting happens unlocked because it may be
                // slow and would hold up every Give and Take.
                ++open_;
                lock.unlock();
                try {
                    return Connect();
                } catch (...) {
                    // Gives the claimed slot back; without this each failed connect would shrink
                    // the pool for good.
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
    // A waiter is woken although nothing became idle: it finds open_ below size_ and opens a fresh
    // connection.
    void Drop() {
        std::lock_guard lock(mutex_);
        --open_;
        available_.notify_one();
    }

    std::string url_;
    int size_;
    // Counts idle connections, lent ones and those still being opened; guarded by mutex_ and never
    // above size_.
    int open_ = 0;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<pqxx::connection>> idle_;
};


// The process's ear on the database: one connection that LISTENs for what other processes
// (and this one) changed. While it is down, the store says so (Unwatched), and when it is back
// it says anything may have changed (Everything), because what was NOTIFYed in between is lost.
class PostgresLevelStore::Listener {
public:
    // The first attempt is made on the caller's thread, so a database that cannot be reached is
    // reported as Unwatched before the constructor returns. The thread starts last, when the
    // members it uses are set.
    Listener(std::string url, ChangeListener tell) : url_(std::move(url)), tell_(std::move(tell)) {
        if (!Connect()) tell_({LevelChange::Kind::Unwatched, ""});
        thread_ = std::thread([this] { Listen(); });
    }
    ~Listener() {
        // The thread notices the flag once its current wait of 200 ms or sleep of 250 ms is over,
        // so the join can take a moment. It must not be reached from a callback on the listening
        // thread, which would then be joining itself.
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    class Receiver : public pqxx::notification_receiver {
    public:
        // Registering with the connection under the channel name is what makes it LISTEN. The
        // receiver keeps a reference to the callback, so the Listener must outlive it.
        Receiver(pqxx::connection& c, const ChangeListener& tell)
            : pqxx::notification_receiver(c, CHANGE_CHANNEL), tell_(tell) {}
        void operator()(const std::string& payload, int) override {
            // "p:<checksum>" plays, "s:<checksum>" stored, "c:<checksum>" created.
            if (payload.size() < 3 || payload[1] != ':') return tell_({LevelChange::Kind::Everything, ""});
            // A payload of "p:ab12" becomes Plays for "ab12". Any letter other than 'p' or 'c' is
            // taken as Stored.
            auto kind = payload[0] == 'p'   ? LevelChange::Kind::Plays
                        : payload[0] == 'c' ? LevelChange::Kind::Created
                                            : LevelChange::Kind::Stored;
            tell_({kind, payload.substr(2)});
        }

    private:
        const ChangeListener& tell_;
    };

    bool Connect() {
        try {
            // The connection stays local until the receiver is registered on it, so a non-null
            // connection_ means that listening is in place.
            auto connection = std::make_unique<pqxx::connection>(url_);
            receiver_ = std::make_unique<Receiver>(*connection, tell_);
            connection_ = std::move(connection);
            return true;
        } catch (const std::exception&) {
            receiver_.reset();
            return false;
        }
    }

    void Listen() {
        while (!stopping_) {
            if (!connection_) {
                if (!Connect()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(250));
                    continue;
                }
                // Said after the LISTEN is set up, not before: a change committed earlier is
                // covered by this, and a later one arrives as a notification.
                tell_({LevelChange::Kind::Everything, ""});
            }
            try {
                // Waits at most 200,000 microseconds, which bounds how long stopping_ goes unread.
                // Notifications that arrive are handed to the receiver on this thread.
                connection_->await_notification(0, 200'000);
            } catch (const std::exception&) {
                // The receiver goes first because it unregisters itself from the connection when
                // destroyed. The null connection_ sends the next round into Connect.
                receiver_.reset();
                connection_.reset();
                tell_({LevelChange::Kind::Unwatched, ""});
            }
        }
        receiver_.reset();
        connection_.reset();
    }

    std::string url_;
    ChangeListener tell_;
    // Null while the database is not being heard. Declared before receiver_, so that the receiver
    // is destroyed first.
    std::unique_ptr<pqxx::connection> connection_;
    std::unique_ptr<Receiver> receiver_;
    // Atomic because the destroying thread sets it while the listening thread reads it.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

namespace {

std::string PostgresPlaceholder(int n) { return "$" + std::to_string(n); }

// Reads by position, so the order here must match LEVEL_TABLE_COLUMNS, as must the parameters in
// PutLevel.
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

// Position matters here too: uid, display_name, score, reached_at, as FIND_PLAYER and TOP_SCORES
// select them.
PlayerRecord ReadPlayer(const pqxx::row& row) {
    return {row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<int64_t>(), row[3].as<int64_t>()};
}

std::vector<StoredLevel> ReadLevels(const pqxx::result& result) {
    std::vector<StoredLevel> levels;
    levels.reserve(result.size());
    for (const auto& row : result) levels.push_back(ReadLevel(row));
    return levels;
}

}  // namespace

namespace {

// The NOTIFY payload of a change; the listener reads it back.
std::string Payload(char kind, const std::string& checksum) { return std::string(1, kind) + ":" + checksum; }

}  // namespace

// Creates the schema in one transaction, so a failure leaves none of it behind and makes the
// constructor throw. Existing tables are kept as they are.
PostgresLevelStore::PostgresLevelStore(const std::string& url, int poolSize)
    : url_(url), pool_(std::make_unique<Pool>(url, poolSize)) {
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
        // Starts the counter at 0 the first time only; on later starts the conflict keeps the
        // value already reached.
        w.exec(
            "INSERT INTO counters (name, value) VALUES ('levelsCounterIncrement', 0)"
            " ON CONFLICT (name) DO NOTHING");
        // Must come before PLAYERS_TABLE, whose uid column references users.
        w.exec("CREATE TABLE IF NOT EXISTS users (uid TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE)");
        w.exec(PLAYERS_TABLE);
        w.exec(PLAYERS_BY_SCORE);
        w.commit();
        return 0;
    });
}

// Defaulted here because unique_ptr needs Pool and Listener to be complete types. watcher_ is
// declared last and so destroyed first, which ends its thread before the rest goes.
PostgresLevelStore::~PostgresLevelStore() = default;

// The old watcher is joined before listener_ is replaced, so the old callback gets no more
// notifications. An empty listener ends the watching. No lock guards listener_, so this must not
// overlap with writes, which read it in Changed.
void PostgresLevelStore::WatchChanges(ChangeListener listener) {
    watcher_.reset();
    listener_ = std::move(listener);
    if (listener_) watcher_ = std::make_unique<Listener>(url_, listener_);
}

// Called after the commit and before the write returns, so this process need not wait for its own
// notification. That one still arrives through the Listener, so a listener must cope with hearing
// a change twice.
void PostgresLevelStore::Changed(LevelChange::Kind kind, const std::string& checksum) {
    if (listener_) listener_({kind, checksum});
}

void PostgresLevelStore::AddUser(const std::string& uid, const std::string& tokenHash) {
    pool_->Run([&](pqxx::connection& c) {
        pqxx::work w(c);
        // A uid or token hash already in the table breaks a constraint: the insert throws, nothing
        // is stored, and the exception reaches the caller.
        w.exec_params("INSERT INTO users (uid, token_hash) VALUES ($1, $2)", uid, tokenHash);
        w.commit();
        return 0;
    });
}

std::optional<std::string> PostgresLevelStore::UserWithTokenHash(const std::string& tokenHash) {
    return pool_->Run([&](pqxx::connection& c) -> std::optional<std::string> {
        pqxx::work w(c);
        auto r = w.exec_params("SELECT uid FROM users WHERE token_hash = $1", tokenHash);
        // The result holds its rows in memory, so it can be read after the commit.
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

// The parameters must be passed in the order QueryLevelsSql numbers them: the equalTo value first,
// if there is one, then the limit. A limit without equalTo is therefore $1, and with it $2.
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
    // A limited query's rows come back in the opposite order to the one callers get, so they are
    // turned round here.
    if (query.limitToLast) std::reverse(levels.begin(), levels.end());
    return levels;
}

// Tries an insert first, and if the checksum is taken, an update that only the owner's row can
// match. A replacement overwrites the play count and time as well, while the checksum and owner
// stay.
PutOutcome PostgresLevelStore::PutLevel(const StoredLevel& level) {
    PutOutcome outcome = pool_->Run([&](pqxx::connection& c) {
        pqxx::work w(c);
        auto inserted = w.exec_params(std::string("INSERT INTO levels (") + LEVEL_TABLE_COLUMNS +
                                          ") VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (checksum) DO NOTHING",
                                      level.checksum, level.dataAsString, level.ownerName, level.ownerID, level.moves,
                                      level.timeCreated, level.title, level.numberOfPlays, level.message);
        PutOutcome outcome;
        if (inserted.affected_rows() == 1) {
            // In the same transaction as the insert, so the counter moves only if the new level is
            // committed, and replacing a level does not count.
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
        // A refused write changed nothing, so nobody is told. PostgreSQL holds the notification
        // until the commit and discards it on a rollback.
        if (outcome != PutOutcome::OwnedByOther)
            w.exec_params("SELECT pg_notify($1, $2)", CHANGE_CHANNEL,
                          Payload(outcome == PutOutcome::Created ? 'c' : 's', level.checksum));
        w.commit();
        return outcome;
    });
    if (outcome == PutOutcome::Created) Changed(LevelChange::Kind::Created, level.checksum);
    if (outcome == PutOutcome::Replaced) Changed(LevelChange::Kind::Stored, level.checksum);
    return outcome;
}

// Compare and set: with 7 stored, expected 7 and next 8 give Updated. If another writer made it 8
// first, no row matches and the answer is Stale.
PlayCountOutcome PostgresLevelStore::SetPlayCount(const std::string& checksum, int64_t expected, int64_t next) {
    PlayCountOutcome outcome = pool_->Run([&](pqxx::connection& c) {
        // One statement, so one round trip and its own transaction; the NOTIFY goes out with
        // the commit, and only when a row changed.
        pqxx::nontransaction w(c);
        auto updated = w.exec_params(
            "WITH changed AS (UPDATE levels SET number_of_plays = $3 WHERE checksum = $1 AND number_of_plays = $2"
            " RETURNING checksum) SELECT pg_notify($4, $5) FROM changed",
            checksum, expected, next, CHANGE_CHANNEL, Payload('p', checksum));
        // The outer SELECT yields one row per changed level, so an empty result means no update.
        // The second query then tells a missing level from a different count.
        if (!updated.empty()) return PlayCountOutcome::Updated;
        auto exists = w.exec_params("SELECT 1 FROM levels WHERE checksum = $1", checksum);
        return exists.empty() ? PlayCountOutcome::Missing : PlayCountOutcome::Stale;
    });
    if (outcome == PlayCountOutcome::Updated) Changed(LevelChange::Kind::Plays, checksum);
    return outcome;
}

// Adds in the database, so additions from several processes do not overwrite one another, and
// returns the total after them. A count of 3 on a level with 7 plays returns 10, from which
// PlayCounter hands out 8, 9 and 10. An unknown checksum gives nullopt and no notification.
std::optional<int64_t> PostgresLevelStore::AddPlays(const std::string& checksum, int64_t count) {
    auto plays = pool_->Run([&](pqxx::connection& c) -> std::optional<int64_t> {
        pqxx::nontransaction w(c);
        auto r = w.exec_params(
            "WITH changed AS (UPDATE levels SET number_of_plays = number_of_plays + $2 WHERE checksum = $1"
            " RETURNING number_of_plays) SELECT number_of_plays, pg_notify($3, $4) FROM changed",
            checksum, count, CHANGE_CHANNEL, Payload('p', checksum));
        if (r.empty()) return std::nullopt;
        return r[0][0].as<int64_t>();
    });
    if (plays) Changed(LevelChange::Kind::Plays, checksum);
    return plays;
}

int64_t PostgresLevelStore::LevelsCounter() {
    return pool_->Run([](pqxx::connection& c) {
        pqxx::work w(c);
        auto r = w.exec("SELECT value FROM counters WHERE name = 'levelsCounterIncrement'");
        w.commit();
        // A missing counter row reads as 0.
        return r.empty() ? int64_t(0) : r[0][0].as<int64_t>();
    });
}

// --- the game services ---

bool PostgresLevelStore::SetDisplayName(const std::string& uid, const std::string& displayName) {
    // For an unknown uid the statement's SELECT finds no account and no row is written, so the
    // result is false. An insert and a rename both affect one row and give true.
    return pool_->Run([&](pqxx::connection& c) {
        pqxx::work w(c);
        auto r = w.exec_params(PostgresParameters(SET_DISPLAY_NAME), uid, displayName);
        w.commit();
        return r.affected_rows() == 1;
    });
}

std::optional<PlayerRecord> PostgresLevelStore::FindPlayer(const std::string& uid) {
    return pool_->Run([&](pqxx::connection& c) -> std::optional<PlayerRecord> {
        pqxx::work w(c);
        auto r = w.exec_params(PostgresParameters(FIND_PLAYER), uid);
        w.commit();
        if (r.empty()) return std::nullopt;
        return ReadPlayer(r[0]);
    });
}

// Returns the player's record as it stands after the offer, whether or not it was taken. With a
// best of 500, an offer of 400 or of 500 changes nothing, not even reached_at, and the 500 comes
// back. A uid without a player row gives nullopt.
std::optional<PlayerRecord> PostgresLevelStore::OfferScore(const std::string& uid, int64_t score, int64_t nowMillis) {
    return pool_->Run([&](pqxx::connection& c) -> std::optional<PlayerRecord> {
        pqxx::work w(c);
        w.exec_params(PostgresParameters(OFFER_SCORE), uid, score, nowMillis);
        auto r = w.exec_params(PostgresParameters(FIND_PLAYER), uid);
        w.commit();
        if (r.empty()) return std::nullopt;
        return ReadPlayer(r[0]);
    });
}

// Players whose score is 0 are left out, so fewer than count rows may come back.
std::vector<PlayerRecord> PostgresLevelStore::TopScores(int count) {
    return pool_->Run([&](pqxx::connection& c) {
        pqxx::work w(c);
        auto r = w.exec_params(PostgresParameters(TOP_SCORES), count);
        w.commit();
        std::vector<PlayerRecord> players;
        for (const auto& row : r) players.push_back(ReadPlayer(row));
        return players;
    });
}

// Counts the players ahead and adds 1: of scores 900, 700 and 700, the 700 reached earlier is
// second and the other third. A player without a row or with a score of 0 has no rank and gives
// nullopt.
std::optional<int64_t> PostgresLevelStore::RankOf(const std::string& uid) {
    return pool_->Run([&](pqxx::connection& c) -> std::optional<int64_t> {
        pqxx::work w(c);
        auto r = w.exec_params(PostgresParameters(RANK_OF), uid);
        w.commit();
        if (r.empty()) return std::nullopt;
        return r[0][0].as<int64_t>();
    });
}

}  // namespace pb::server
