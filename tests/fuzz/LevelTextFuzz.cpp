// The level text reader on any text: it reads a grid or says why not, and never anything else.
// A grid it reads writes back as text that reads as the same grid.
#include <cstdint>
#include <optional>
#include <string>

#include "level/LevelInfo.h"
#include "level/LevelParseError.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<pb::LevelGrid> lenient, exact;
    try {
        lenient = pb::LevelInfo::StringToLevel(text);
    } catch (const pb::LevelParseError&) {
    }
    try {
        exact = pb::LevelInfo::StringToLevelExactly(text);
    } catch (const pb::LevelParseError&) {
    }
    // The exact reading is the lenient one with one more refusal.
    if (exact) PUSHBALL_FUZZ_CHECK(lenient && *lenient == *exact);
    if (lenient) {
        std::string written = pb::LevelInfo::LevelToString(*lenient);
        PUSHBALL_FUZZ_CHECK(pb::LevelInfo::StringToLevelExactly(written) == *lenient);
    }
    return 0;
}
