// The local library: the levels a player keeps on the device, in the file "Save.xml" of the
// private data folder, shown as a scrolling row of buttons on the editor. Saving stores the
// board as a new entry; a button loads its entry back onto the board, or deletes it. The file
// is rewritten whole after every change, through a temporary file and a rename.
//
// Despite its name the file is binary: CBOR (RFC 8949) of an array holding, per level and in
// order, a map of exactly the members "name" (the title) and "data" (the 8 by 8 grid).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/LevelList.h"
#include "level/LevelGrid.h"

namespace pb {

class LevelInfo;

class LevelLoaderSaver : public Component<LevelLoaderSaver, LevelList> {
public:
    static constexpr const char* FILE_NAME = "Save.xml";

    // The library in file order, shared by every library object while the program runs.
    static std::vector<LevelInfo> storedLevels;

    // Reads "Save.xml" into storedLevels: nothing when there is no file. A file that cannot be
    // read is moved aside (one error line says where) and the library starts empty.
    static std::optional<std::vector<LevelInfo>> LoadLevels();
    // Writes storedLevels; false (logged) when the file could not be written.
    static bool SaveLevels();
    static std::string Encode(const std::vector<LevelInfo>& levels);
    // Throws LevelParseError (or nlohmann's parse errors) when the bytes are not a library.
    static std::vector<LevelInfo> Decode(const std::string& bytes);

    // The sum of the 64 cell codes, divided by 100.
    static int GetNumber(const LevelGrid& data);
    // One letter or digit, upper-cased, followed by GetNumber: not unique.
    static std::string GenerateTitle(const LevelGrid& data);

    void Save();
    void LoadLevel(const std::string& title);
    void DeleteLevel(const std::string& title);
    void ShowListItems();
    void RecreateList();

    void Start() override;
    const MessageTable* Messages() const override;  // "LoadLevel", "DeleteLevel"

private:
    // Reads the file and shows its buttons, once per library object: when it starts, or at
    // the first save if that comes sooner (a save must never write over a file unread).
    void EnsureListed();
    void AddButton(int index, const LevelInfo& level);
    bool listed_ = false;
    static std::string CurrentCaption(const std::string& title);
};

}  // namespace pb
