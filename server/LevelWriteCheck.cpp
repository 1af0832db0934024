/*
 * Turns an upload body into a StoredLevel, or into the first Refusal it earns. The checks run from
 * cheap to dear: size, JSON shape, member types and text lengths come before hashing, building the
 * board and solving. Later steps lean on earlier ones, since the typed reads into StoredLevel
 * would throw on a missing or mistyped member. Nothing is stored here; the caller gets either
 * value in the variant.
 */
#include "server/LevelWriteCheck.h"

#include <array>
#include <limits>
#include <nlohmann/json.hpp>

#include "level/LevelInfo.h"
#include "level/LevelLink.h"
#include "level/LevelParseError.h"
#include "level/Md5.h"
#include "rules/BoardLayout.h"
#include "server/LevelProof.h"
#include "server/RequestText.h"

namespace pb::server {
namespace {

using nlohmann::json;

constexpr std::array<const char*, 9> MEMBERS = {"checksum", "dataAsString", "ownerName", "ownerID", "moves",
                                                 "timeCreated", "title", "numberOfPlays", "message"};

Refusal Bad(std::string error) { return {400, std::move(error)}; }

}  // namespace

// The key is tested as a checksum because the two must be equal, which CheckLevelWrite enforces
// further down.
bool IsLevelKey(const std::string& key) { return IsLevelChecksum(key); }

std::variant<StoredLevel, Refusal> CheckLevelWrite(const std::string& key, const std::string& body,
                                                   const std::string& callerUid, int64_t nowMillis) {
    if (!IsLevelKey(key)) return Bad("a level key is 32 lowercase hexadecimal digits");
    // Measured before parsing, so an oversized body never costs a parse.
    if (body.size() > MAX_LEVEL_BODY_BYTES) return Refusal{413, "level body too large"};
    // The false turns exceptions off: malformed text yields a discarded value, which the next line
    // catches.
    json level = json::parse(body, nullptr, false);
    if (level.is_discarded()) return Bad("malformed JSON");
    if (!level.is_object()) return Bad("a level is a JSON object");
    // The right count plus the presence of all nine names leaves no room for an unknown member.
    if (level.size() != MEMBERS.size()) return Bad("a level has exactly the nine level members");
    for (const char* member : MEMBERS)
        if (!level.contains(member)) return Bad(std::string("missing member ") + member);

    for (const char* member : {"checksum", "dataAsString", "ownerName", "ownerID", "title", "message"}) {
        if (!level[member].is_string()) return Bad(std::string(member) + " must be a string");
        // The JSON reader has checked the bytes; a NUL may still come in as \u0000.
        if (!IsCleanText(level[member].get_ref<const std::string&>())) return Bad(std::string(member) + " holds a NUL");
    }
    for (const char* member : {"moves", "numberOfPlays"})
        if (!level[member].is_number_integer()) return Bad(std::string(member) + " must be an integer");
    // The client must send exactly {".sv": "timestamp"}; the time stored is nowMillis, so an
    // uploader cannot choose it.
    if (level["timeCreated"] != json{{".sv", "timestamp"}})
        return Bad("timeCreated must be the server time placeholder");

    StoredLevel stored;
    stored.checksum = level["checksum"].get<std::string>();
    stored.dataAsString = level["dataAsString"].get<std::string>();
    stored.ownerName = level["ownerName"].get<std::string>();
    stored.ownerID = level["ownerID"].get<std::string>();
    stored.title = level["title"].get<std::string>();
    stored.message = level["message"].get<std::string>();
    stored.timeCreated = nowMillis;

    // These limits count bytes, not characters: a title of 100 three-byte characters is 300 bytes
    // and is refused at the limit of 256.
    if (stored.dataAsString.size() > MAX_GRID_TEXT_BYTES) return Bad("dataAsString too long");
    if (stored.title.size() > MAX_TITLE_BYTES) return Bad("title too long");
    if (stored.ownerName.size() > MAX_OWNER_NAME_BYTES) return Bad("ownerName too long");
    if (stored.message.size() > MAX_MESSAGE_BYTES) return Bad("message too long");

    // A large unsigned number must not wrap into range, so each integer kind is compared as itself.
    const json& moves = level["moves"];
    // The parser holds non-negative integers as unsigned. Read as int64_t, 18446744073709551615
    // would become -1; compared unsigned, it fails the upper bound of 2147483647. A negative
    // number is held signed and fails the lower bound.
    const int64_t maxMoves = std::numeric_limits<int32_t>::max();
    bool movesInRange = moves.is_number_unsigned() ? moves.get<uint64_t>() >= 1 && moves.get<uint64_t>() <= uint64_t(maxMoves)
                                                   : moves.get<int64_t>() >= 1 && moves.get<int64_t>() <= maxMoves;
    if (!movesInRange) return Bad("moves must be a whole number from 1");
    stored.moves = level["moves"].get<int64_t>();
    if (level["numberOfPlays"] != 1) return Bad("numberOfPlays must be 1 on upload");
    stored.numberOfPlays = 1;

    if (stored.checksum != key) return Bad("checksum must equal the key");
    LevelGrid grid;
    try {
        grid = LevelInfo::StringToLevelExactly(stored.dataAsString);
        // The hash is taken over the parsed grid written out again, not over the text as it was
        // sent.
        if (Md5::Md5Sum(LevelInfo::LevelToString(grid)) != stored.checksum)
            return Bad("checksum does not match the grid");
        // The board as the game's rules build it. A level is published only once its author has
        // cleared it, and a board without a goal can never be won.
        rules::BoardLayout board(grid);
        if (board.Goals().empty()) return Bad("a level needs a goal to be won");
    } catch (const LevelParseError& e) {
        return Bad(std::string("dataAsString is not a level: ") + e.what());
    }
    // Compared after the grid checks, so a broken grid is answered with 400 even when the owner is
    // wrong too.
    if (stored.ownerID != callerUid) return Refusal{403, "ownerID must be the signed-in player"};
    // Last, as the dearest check: the level is won, and in no fewer moves than it claims.
    LevelProof proof = ProveLevelClaim(grid, stored.moves);
    // An empty refusal text means the claim was not refuted, and the level goes through.
    if (!proof.refusal.empty()) return Refusal{422, proof.refusal};
    return stored;
}

}  // namespace pb::server
