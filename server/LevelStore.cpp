/*
 * Turns text into the fixed terms the store works with: a member name into an enum value, a query
 * into a SELECT, an address into an opened backend. Column names reach the SQL only through the
 * enum.
 */
#include "server/LevelStore.h"

#include <stdexcept>

#include "server/LevelColumns.h"
#include "server/PostgresLevelStore.h"
#include "server/SqliteLevelStore.h"

namespace pb::server {

// The match is exact, case included: "ownerID" is found, "ownerId" gives none.
std::optional<LevelMember> LevelMemberNamed(const std::string& name) {
    if (name == "checksum") return LevelMember::Checksum;
    if (name == "ownerName") return LevelMember::OwnerName;
    if (name == "ownerID") return LevelMember::OwnerID;
    if (name == "moves") return LevelMember::Moves;
    if (name == "timeCreated") return LevelMember::TimeCreated;
    if (name == "title") return LevelMember::Title;
    if (name == "numberOfPlays") return LevelMember::NumberOfPlays;
    return std::nullopt;
}

bool IsIntegerMember(LevelMember member) {
    return member == LevelMember::Moves || member == LevelMember::TimeCreated ||
           member == LevelMember::NumberOfPlays;
}

const char* ColumnOf(LevelMember member) {
    switch (member) {
        case LevelMember::Checksum: return "checksum";
        case LevelMember::OwnerName: return "owner_name";
        case LevelMember::OwnerID: return "owner_id";
        case LevelMember::Moves: return "moves";
        case LevelMember::TimeCreated: return "time_created";
        case LevelMember::Title: return "title";
        case LevelMember::NumberOfPlays: return "number_of_plays";
    }
    return "checksum";
}

std::string QueryLevelsSql(const LevelQuery& query, std::string (*placeholder)(int)) {
    const std::string column = ColumnOf(query.orderBy);
    std::string sql = std::string("SELECT ") + LEVEL_TABLE_COLUMNS + " FROM levels";
    // Markers are numbered as they appear, and values must be bound in that order: with both
    // options the value is 1 and the limit 2; without equalTo the limit is 1.
    int next = 1;
    if (query.equalTo) sql += " WHERE " + column + " = " + placeholder(next++);
    // Both sort keys descend together, so the reversed rows keep ties in ascending checksum order.
    // With a limit of 2 over moves 3, 5, 9 the rows arrive as 9, 5.
    if (query.limitToLast) {
        // The last n of the ascending order, read from the far end and turned round by the caller.
        sql += " ORDER BY " + column + " DESC, checksum DESC LIMIT " + placeholder(next++);
    } else {
        sql += " ORDER BY " + column + " ASC, checksum ASC";
    }
    return sql;
}

std::unique_ptr<LevelStore> OpenLevelStore(const std::string& address) {
    if (address.rfind("sqlite:", 0) == 0) {
        // Seven is the length of "sqlite:", so "sqlite:a.db" opens "a.db".
        std::string path = address.substr(7);
        if (path.empty()) throw std::runtime_error("sqlite: needs a file path");
        return std::make_unique<SqliteLevelStore>(path);
    }
    // Unlike the SQLite path, the address is passed on whole, scheme included.
    if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0)
        return std::make_unique<PostgresLevelStore>(address);
    throw std::runtime_error("database address must start with sqlite: or postgresql://");
}

}  // namespace pb::server
