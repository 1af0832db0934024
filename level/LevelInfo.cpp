/*
 * Converts a level between grid, text and stored JSON, and ties it to an MD5 checksum of its text
 * form. Incoming text is cut into 64 pieces that are parsed into the grid; LevelToString goes the
 * other way, and its output is what gets hashed. Constructors that build a status line do so last,
 * because it compares the checksum with the grid. Unreadable input ends in a LevelParseError.
 */
#include "level/LevelInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>
#include <vector>

#include "level/LevelParseError.h"
#include "level/Md5.h"
#include "platform/Log.h"

namespace pb {
namespace {

// A whole decimal number with an optional sign, as stored in level texts and record fields.
// Surrounding tabs and form feeds are allowed; anything else is an error.
bool ParseWholeNumber(std::string_view text, int32_t& value) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but no plus, so the plus is dropped here. Without the inner check
    // "+-5" would then read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12x" parses as 12 but stops before the x, and a number beyond 32
    // bits sets the error.
    return error == std::errc() && end == text.data() + text.size();
}

int32_t ParseField(const std::string& text, const char* field) {
    int32_t value = 0;
    if (!ParseWholeNumber(text, value))
        throw LevelParseError(std::string("level ") + field + " \"" + text + "\" is not a whole number");
    return value;
}

}  // namespace

LevelInfo::LevelInfo()
    : ownerName("Self"), timeCreated("0"), title("Level Title"), numberOfPlays(1) {
    dataAsString = LevelToString(data);
    // The checksum has to exist before the status line is built, which would otherwise compare
    // against an empty string and say Error.
    GenerateLevelChecksum();
    UpdateStatusLine();
}

LevelInfo::LevelInfo(std::string title, const LevelGrid& data)
    : data(data), ownerName("Self"), timeCreated("0"), title(std::move(title)), numberOfPlays(1) {
    dataAsString = LevelToString(this->data);
    GenerateLevelChecksum();
    UpdateStatusLine();
}

LevelInfo::LevelInfo(std::string title, const std::string& data, std::string checksum, std::string ownerName,
                     const std::string& ownerID, const std::string& moves, std::string timeCreated,
                     const std::string& numberOfPlays)
    : LevelInfo(std::move(title), StringToLevel(data), std::move(checksum), std::move(ownerName), ownerID, moves,
                std::move(timeCreated), numberOfPlays) {
    // The constructor delegated to has put regenerated text here; this restores the text as
    // received, whose spacing may differ.
    dataAsString = data;
}

LevelInfo::LevelInfo(std::string title, const LevelGrid& data, std::string checksum, std::string ownerName,
                     const std::string& /*ownerID: readers that know it set the field afterwards*/,
                     const std::string& moves, std::string timeCreated, const std::string& numberOfPlays)
    : checksum(std::move(checksum)),
      data(data),
      ownerName(std::move(ownerName)),
      moves(ParseField(moves, "move count")),
      timeCreated(std::move(timeCreated)),
      title(std::move(title)),
      numberOfPlays(ParseField(numberOfPlays, "play count")) {
    dataAsString = LevelToString(this->data);
    UpdateStatusLine();
}

// The grid comes from dataAsString, not from data, so the source needs a text with 64 readable
// numbers or this throws. The checksum is carried over unchanged, and the status line shows
// whether it fits the grid.
LevelInfo::LevelInfo(CopyLevel, const LevelInfo& level)
    : checksum(level.checksum),
      data(StringToLevel(level.dataAsString)),
      dataAsString(level.dataAsString),
      ownerName(level.ownerName),
      moves(level.moves),
      timeCreated(level.timeCreated),
      title("Copied level."),
      numberOfPlays(1) {
    UpdateStatusLine();
}

LevelInfo::LevelInfo(const nlohmann::ordered_json& info) : ownerName(), timeCreated(), numberOfPlays(0) {
    if (!info.is_object()) throw LevelParseError("stored level is not an object");
    auto name = info.find("name");
    if (name == info.end() || !name->is_string()) throw LevelParseError("stored level has no text member \"name\"");
    auto grid = info.find("data");
    if (grid == info.end() || !grid->is_array() || grid->size() != LEVEL_ROWS)
        throw LevelParseError("stored level has no 8 by 8 member \"data\"");
    for (int row = 0; row < LEVEL_ROWS; ++row) {
        const auto& cells = (*grid)[row];
        // The size is checked before any cell is indexed, because reading past the end of a const
        // JSON array is undefined.
        if (!cells.is_array() || cells.size() != LEVEL_COLUMNS)
            throw LevelParseError("stored level row " + std::to_string(row) + " does not hold 8 cells");
        for (int column = 0; column < LEVEL_COLUMNS; ++column) {
            const auto& cell = cells[column];
            if (!cell.is_number_integer() || cell.get<int64_t>() < INT32_MIN || cell.get<int64_t>() > INT32_MAX)
                throw LevelParseError("stored level cell " + std::to_string(row) + "," + std::to_string(column) +
                                      " is not a cell code");
            data[row][column] = cell.get<int32_t>();
        }
    }
    title = name->get<std::string>();
    // Computed from the grid just read, so a checksum member in the JSON has no effect.
    // dataAsString stays empty.
    GenerateLevelChecksum();
}

void LevelInfo::GetObjectData(nlohmann::ordered_json& info) const {
    info = nlohmann::ordered_json::object();
    info["name"] = title;
    auto& grid = info["data"] = nlohmann::ordered_json::array();
    for (const auto& row : data) grid.push_back(row);
}

void LevelInfo::GenerateLevelChecksum() { checksum = Md5::Md5Sum(LevelToString(data)); }

bool LevelInfo::LevelHasGoal() const {
    // A goal is a cell with 3 as its hundreds digit: 310 counts, the empty cell 110 does not.
    for (const auto& row : data)
        for (int code : row)
            if (GetNthDigit(code, 3) == 3) return true;
    return false;
}

// Twins pair up by sorting their whole cell codes and taking them two at a time, so a pair is
// only recognised when its two codes sort next to each other; each symbol serves one pair.
bool LevelInfo::PairsValidation(int pairValue) const {
    std::vector<int> codes;
    for (const auto& row : data)
        for (int code : row)
            if (GetNthDigit(code, 2) == pairValue) codes.push_back(code);
    // An odd count cannot pair up, and the loop below relies on an even one when it reads i + 1.
    // With no matching cells at all the result is true.
    if (codes.size() % 2 != 0) return false;
    std::sort(codes.begin(), codes.end());
    std::set<int> usedSymbols;
    for (size_t i = 0; i < codes.size(); i += 2) {
        int first = GetNthDigit(codes[i], 1);
        int second = GetNthDigit(codes[i + 1], 1);
        Log::Info("Firstball: " + std::to_string(first) + " Secondball: " + std::to_string(second));
        // For pairValue 4, the codes 141, 141, 142, 142 pass. 141, 142, 241, 242 fail because 141
        // and 142 are taken together, and 141, 141, 241, 241 fail because symbol 1 comes up twice.
        if (first != second || !usedSymbols.insert(first).second) return false;
    }
    return true;
}

std::string LevelInfo::ToString() const { return title + "\n\n" + LevelToString(data) + "\n\n" + checksum; }

// The checksum is the MD5 of exactly this text, so changing even a space or the final line break
// would make existing checksums stop matching their grids.
std::string LevelInfo::LevelToString(const LevelGrid& level) {
    std::string text;
    for (const auto& row : level) {
        text += "{";
        for (int column = 0; column < LEVEL_COLUMNS; ++column) {
            if (column > 0) text += ", ";
            text += std::to_string(row[column]);
        }
        text += "},\n";
    }
    return text;
}

namespace {

// A tab is not a separator: "1\t2" stays one piece and is refused, while a tab at the edge of a
// piece is trimmed by ParseWholeNumber. Runs of separators count as one, so "1,,2" holds two
// numbers.
bool IsLevelTextSeparator(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '{' || c == '}' || c == ','; }

// The grid from the first 64 pieces of the text, and where the 64th ends in `end`.
LevelGrid ReadLevelText(std::string_view text, size_t& end) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start < text.size() && pieces.size() < LEVEL_ROWS * LEVEL_COLUMNS) {
        if (IsLevelTextSeparator(text[start])) {
            ++start;
            continue;
        }
        size_t stop = start;
        while (stop < text.size() && !IsLevelTextSeparator(text[stop])) ++stop;
        pieces.push_back(text.substr(start, stop - start));
        start = stop;
    }
    // This is just past the 64th piece, or the end of the text when there are fewer.
    end = start;
    if (pieces.size() < LEVEL_ROWS * LEVEL_COLUMNS)
        throw LevelParseError("level text has " + std::to_string(pieces.size()) + " numbers, 64 are needed");
    LevelGrid grid = DefaultLevelGrid();
    // Pieces fill the grid row by row: the tenth, i = 9, lands in row 1, column 1.
    for (int i = 0; i < LEVEL_ROWS * LEVEL_COLUMNS; ++i) {
        if (!ParseWholeNumber(pieces[i], grid[i / LEVEL_COLUMNS][i % LEVEL_COLUMNS]))
            throw LevelParseError("level text number " + std::to_string(i + 1) + " (\"" + std::string(pieces[i]) +
                                  "\") is not a whole number");
    }
    return grid;
}

}  // namespace

LevelGrid LevelInfo::StringToLevel(const std::string& levelFromSpreadsheet) {
    // The end position is ignored here, so whatever follows the 64th number is accepted unread.
    size_t end = 0;
    return ReadLevelText(levelFromSpreadsheet, end);
}

LevelGrid LevelInfo::StringToLevelExactly(const std::string& levelText) {
    size_t end = 0;
    LevelGrid grid = ReadLevelText(levelText, end);
    for (size_t i = end; i < levelText.size(); ++i)
        if (!IsLevelTextSeparator(levelText[i])) throw LevelParseError("level text goes on after its 64 numbers");
    return grid;
}

// For 345 and n = 2 the power is 10, 345 / 10 is 34 and the result 4. A negative number gives a
// negative digit or 0. n must be at least 1, since 0 would make the power 0 and divide by it.
int LevelInfo::GetNthDigit(int number, int n) {
    int power = static_cast<int>(std::pow(10.0, n - 1));
    return (number / power) % 10;
}

void LevelInfo::UpdateStatusLine() {
    // The digest is taken from the grid, not from dataAsString, and compared case-sensitively. The
    // message is a snapshot: changing the title, grid or checksum afterwards does not refresh it.
    bool matches = checksum == Md5::Md5Sum(LevelToString(data));
    message = title + "-" + std::to_string(numberOfPlays) + " " + ownerName + " " + (matches ? "OK" : "Error");
}

}  // namespace pb
