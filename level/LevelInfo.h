// One level as it travels through the game: the grid of cell codes, its text form, its MD5
// identity and the descriptive fields. The same record serves the catalogue, the editor, the
// local library and the community store.
//
// A record is shared by whoever holds it (the controller holds the level being played), so
// hand it around as std::shared_ptr<LevelInfo>; lists may hold records by value. A C++ copy is
// a plain copy of every field; the editor's "Copied level." is the CopyLevel constructor.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "level/LevelGrid.h"

namespace pb {

// Selects the editor's copy constructor: LevelInfo(CopyLevel{}, level).
struct CopyLevel {};

class LevelInfo {
public:
    std::string checksum;  // 32 lowercase hexadecimal digits: the level's identity
    LevelGrid data = DefaultLevelGrid();
    std::string dataAsString;  // the text form as received or generated
    std::string ownerName;
    std::string ownerID;
    int32_t moves = 0;  // best move count; 0 when unknown
    std::string timeCreated;
    std::string timeStamp;  // empty except on upload, where the cloud store fills in its time
    std::string title;
    int32_t numberOfPlays = 0;
    std::string message;  // status line: "title-plays owner OK|Error"

    // An empty board titled "Level Title", made on this device.
    LevelInfo();
    // A level painted or stored on this device.
    LevelInfo(std::string title, const LevelGrid& data);
    // A level as the catalogue or a reader hands it over, every field as text. The checksum is
    // kept as given even when it does not match the grid; the status line shows the mismatch.
    // ownerID is not stored. Throws LevelParseError when the grid text or a number is bad.
    LevelInfo(std::string title, const std::string& data, std::string checksum, std::string ownerName,
              const std::string& ownerID, const std::string& moves, std::string timeCreated,
              const std::string& numberOfPlays);
    // The same with the grid already read.
    LevelInfo(std::string title, const LevelGrid& data, std::string checksum, std::string ownerName,
              const std::string& ownerID, const std::string& moves, std::string timeCreated,
              const std::string& numberOfPlays);
    // The editor's copy: the grid is read again from the source's text, the title becomes
    // "Copied level." and the play count 1.
    LevelInfo(CopyLevel, const LevelInfo& level);
    // Reads the stored form (members "name" and "data") back; the checksum is generated and
    // there is no status line. Throws LevelParseError when a member is missing or malformed.
    explicit LevelInfo(const nlohmann::ordered_json& info);

    // Writes the stored form: exactly the members "name" (the title) and "data" (the grid).
    void GetObjectData(nlohmann::ordered_json& info) const;

    void GenerateLevelChecksum();
    bool LevelHasGoal() const;
    // Whether the red (4) or blue (5) balls form proper twin pairs; see the .cpp for the rule.
    bool PairsValidation(int pairValue) const;
    // Title, blank line, text form, blank line, checksum.
    std::string ToString() const;

    // "{c, c, c, c, c, c, c, c},\n" for each row, top row first.
    static std::string LevelToString(const LevelGrid& level);
    // Any layout of 64 whole numbers separated by spaces, line breaks, braces or commas.
    // Throws LevelParseError when fewer than 64 are found or a piece is not a whole number.
    static LevelGrid StringToLevel(const std::string& levelFromSpreadsheet);
    // The same, except that anything but separators after the 64th number is an error too:
    // for texts that are kept and handed on as they came (the community server's uploads),
    // where trailing pieces would travel with a level whose identity does not cover them.
    static LevelGrid StringToLevelExactly(const std::string& levelText);
    // Digit n of a cell code (1 units, 2 tens, 3 hundreds), truncating towards zero.
    static int GetNthDigit(int number, int n);

private:
    void UpdateStatusLine();
};

using LevelInfoPtr = std::shared_ptr<LevelInfo>;

}  // namespace pb
