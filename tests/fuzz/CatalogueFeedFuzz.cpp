// The catalogue's list feed reader on any document: records or a reading error, never a crash,
// and never more records than asked for.
#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelFeedReader.h"
#include "level/LevelInfo.h"
#include "level/LevelParseError.h"
#include "platform/XmlReader.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<pb::LevelInfo> records;
    try {
        pb::LevelFeedReader::Read(text, records, 10);
    } catch (const pb::XmlError&) {
    } catch (const pb::LevelParseError&) {
    }
    PUSHBALL_FUZZ_CHECK(records.size() <= 10);
    return 0;
}
