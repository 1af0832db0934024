// The community store: published levels, the published-level counter, the anonymous accounts
// and what the game services keep of them (a display name and a best score). One interface, two backends (SQLite for one machine, PostgreSQL beyond that).
// Every operation is safe to call from several server threads at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "server/PlayerRecord.h"
#include "server/StoredLevel.h"

namespace pb::server {

// The members a list query may order by. Anything else is refused before it reaches SQL.
enum class LevelMember { Checksum, OwnerName, OwnerID, Moves, TimeCreated, Title, NumberOfPlays };

std::optional<LevelMember> LevelMemberNamed(const std::string& name);
bool IsIntegerMember(LevelMember member);

// An ordered query on the levels: ascending by the member, ties by key; optionally only the
// levels whose member equals a value, and only the last n of the order.
struct LevelQuery {
    LevelMember orderBy = LevelMember::Checksum;
    std::optional<int> limitToLast;
    std::optional<std::variant<int64_t, std::string>> equalTo;
};

enum class PutOutcome { Created, Replaced, OwnedByOther };
enum class PlayCountOutcome { Updated, Stale, Missing };

// What a committed write changed, so that every server on the store can drop the answers it
// made from the old values.
struct LevelChange {
    enum class Kind {
        Plays,       // the level's play count
        Stored,      // the level was replaced by its owner
        Created,     // a new level, and so the published-level counter
        Unwatched,   // the store can no longer tell of changes made elsewhere, until...
        Everything,  // ...it can again: anything may have changed in between
    };
    Kind kind;
    std::string checksum;  // for Plays, Stored and Created
};
using ChangeListener = std::function<void(const LevelChange&)>;

class LevelStore {
public:
    virtual ~LevelStore() = default;

    virtual void AddUser(const std::string& uid, const std::string& tokenHash) = 0;
    virtual std::optional<std::string> UserWithTokenHash(const std::string& tokenHash) = 0;

    virtual std::optional<StoredLevel> FindLevel(const std::string& checksum) = 0;
    // In ascending order of the query's member, ties by key.
    virtual std::vector<StoredLevel> QueryLevels(const LevelQuery& query) = 0;
    // Stores the level unless it exists under another owner; a new level raises the counter
    // in the same transaction.
    virtual PutOutcome PutLevel(const StoredLevel& level) = 0;
    // Sets the play count to `next` only if it still is `expected`.
    virtual PlayCountOutcome SetPlayCount(const std::string& checksum, int64_t expected, int64_t next) = 0;
    // Adds `count` plays in one statement, so writers never collide; the new play count, or
    // none when there is no such level.
    virtual std::optional<int64_t> AddPlays(const std::string& checksum, int64_t count) = 0;
    // counters/levelsCounterIncrement: one for every level ever created.
    virtual int64_t LevelsCounter() = 0;

    // --- the game services ---
    // Gives the account a display name (or a new one; its score stays); false when there is
    // no such account.
    virtual bool SetDisplayName(const std::string& uid, const std::string& displayName) = 0;
    // None for an account that never took a display name.
    virtual std::optional<PlayerRecord> FindPlayer(const std::string& uid) = 0;
    // Keeps `score` as the player's best when it beats the best kept, as reached at
    // `nowMillis`; the record afterwards, none for an account without a display name.
    virtual std::optional<PlayerRecord> OfferScore(const std::string& uid, int64_t score, int64_t nowMillis) = 0;
    // The players with a score, best first (server/PlayerColumns.h gives the order), at most `count`.
    virtual std::vector<PlayerRecord> TopScores(int count) = 0;
    // The player's place in that order, from 1; none without a score.
    virtual std::optional<int64_t> RankOf(const std::string& uid) = 0;

    // Calls `listener` after each committed change: this process's own before the write
    // returns, and, where several processes share the store, theirs as the store hears of
    // them. Set once, before the store serves; the listener must not block.
    virtual void WatchChanges(ChangeListener listener) = 0;
};

// What OpenLevelStore throws when the store's file is damaged (not a database, or pages that
// do not read back), as opposed to one it cannot reach: only the first may be replaced.
class DamagedStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."). Throws std::runtime_error with
// a message naming the problem when the address is not understood or the store cannot open,
// DamagedStoreError when its file is damaged.
std::unique_ptr<LevelStore> OpenLevelStore(const std::string& address);

}  // namespace pb::server
