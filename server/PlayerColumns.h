// The game services' statements, shared by both SQL backends. They are written with SQLite's
// numbered parameters ("?1"); PostgreSQL reads the same text with "$1" (PostgresParameters).
// Values always travel as parameters.
//
// The leaderboard's order: the higher score first, then whoever reached it first, then by
// identifier, so every player has one place and it never changes without a new score.
#pragma once

#include <string>

namespace pb::server {

inline constexpr const char* PLAYERS_TABLE =
    "CREATE TABLE IF NOT EXISTS players ("
    " uid TEXT PRIMARY KEY REFERENCES users (uid), display_name TEXT NOT NULL,"
    " score BIGINT NOT NULL DEFAULT 0, reached_at BIGINT NOT NULL DEFAULT 0)";
inline constexpr const char* PLAYERS_BY_SCORE =
    "CREATE INDEX IF NOT EXISTS players_by_score ON players (score DESC, reached_at, uid)";

// A name for an existing account only; renaming keeps the score.
inline constexpr const char* SET_DISPLAY_NAME =
    "INSERT INTO players (uid, display_name) SELECT uid, ?2 FROM users WHERE uid = ?1"
    " ON CONFLICT (uid) DO UPDATE SET display_name = excluded.display_name";
inline constexpr const char* FIND_PLAYER = "SELECT uid, display_name, score, reached_at FROM players WHERE uid = ?1";
// Kept only when it beats the best, in the one statement, so two offers at once keep the higher.
inline constexpr const char* OFFER_SCORE =
    "UPDATE players SET score = ?2, reached_at = ?3 WHERE uid = ?1 AND score < ?2";
inline constexpr const char* TOP_SCORES =
    "SELECT uid, display_name, score, reached_at FROM players WHERE score > 0"
    " ORDER BY score DESC, reached_at ASC, uid ASC LIMIT ?1";
inline constexpr const char* RANK_OF =
    "SELECT 1 + (SELECT COUNT(*) FROM players o WHERE o.score > p.score OR (o.score = p.score AND"
    " (o.reached_at < p.reached_at OR (o.reached_at = p.reached_at AND o.uid < p.uid))))"
    " FROM players p WHERE p.uid = ?1 AND p.score > 0";

inline std::string PostgresParameters(std::string sql) {
    for (char& c : sql)
        if (c == '?') c = '$';
    return sql;
}

}  // namespace pb::server
