// The community server's upload check on any key and body. Whatever it lets through is a level
// the store can keep and every client can read: its identity is the key, its grid text reads
// exactly, and its texts are clean UTF-8 within their limits.
#include <cstdint>
#include <string>
#include <variant>

#include "level/LevelInfo.h"
#include "level/Md5.h"
#include "server/LevelWriteCheck.h"
#include "server/RequestText.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first line is the key, the rest the body; the caller is always "fuzzer".
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t newline = input.find('\n');
    std::string key = newline == std::string::npos ? "" : input.substr(0, newline);
    std::string body = newline == std::string::npos ? input : input.substr(newline + 1);
    auto checked = pb::server::CheckLevelWrite(key, body, "fuzzer", 1700000000000);
    if (auto* refusal = std::get_if<pb::server::Refusal>(&checked)) {
        PUSHBALL_FUZZ_CHECK(refusal->status == 400 || refusal->status == 403 || refusal->status == 413);
        return 0;
    }
    const auto& level = std::get<pb::server::StoredLevel>(checked);
    PUSHBALL_FUZZ_CHECK(level.checksum == key && level.ownerID == "fuzzer");
    PUSHBALL_FUZZ_CHECK(level.numberOfPlays == 1 && level.moves >= 1 && level.timeCreated == 1700000000000);
    PUSHBALL_FUZZ_CHECK(pb::Md5::Md5Sum(pb::LevelInfo::LevelToString(pb::LevelInfo::StringToLevelExactly(level.dataAsString))) == key);
    for (const std::string* text : {&level.dataAsString, &level.ownerName, &level.title, &level.message})
        PUSHBALL_FUZZ_CHECK(pb::server::IsCleanText(*text));
    PUSHBALL_FUZZ_CHECK(level.title.size() <= pb::server::MAX_TITLE_BYTES);
    return 0;
}
