// What both SQL backends share: the column behind each orderable member and the statement
// text that only ever splices in these fixed names. Values always travel as parameters.
#pragma once

#include <string>

#include "server/LevelStore.h"

namespace pb::server {

const char* ColumnOf(LevelMember member);

// The columns of the levels table in the order of the level object.
inline constexpr const char* LEVEL_TABLE_COLUMNS =
    "checksum, data_as_string, owner_name, owner_id, moves, time_created, title, number_of_plays, message";

// SELECT for a query. `placeholder(n)` writes the n-th parameter marker of the backend's
// dialect ("?n" or "$n"); the equal-to value, when any, is parameter 1.
std::string QueryLevelsSql(const LevelQuery& query, std::string (*placeholder)(int));

}  // namespace pb::server
