/*
 * Keeps the player's levels in one static list backed by a file in the data folder. EnsureListed
 * fills the list and the row of buttons once per object. After that, Save and DeleteLevel change
 * the list first, write the whole of it out and then bring the buttons into line. LoadLevel goes
 * the other way and puts a fresh record of a stored entry on the board. Messages lets LoadLevel
 * and DeleteLevel be called by name with a title.
 */
#include "editor/LevelLoaderSaver.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "editor/LevelEditor.h"
#include "engine/Graphics.h"
#include "engine/Widgets.h"
#include "level/LevelInfo.h"
#include "level/LevelParseError.h"
#include "level/Md5.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Platform.h"

namespace pb {

std::vector<LevelInfo> LevelLoaderSaver::storedLevels;

// The ordered JSON type keeps members in the order GetObjectData adds them, so that order is also
// the one in the file.
std::string LevelLoaderSaver::Encode(const std::vector<LevelInfo>& levels) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LevelInfo& level : levels) {
        nlohmann::ordered_json entry;
        level.GetObjectData(entry);
        list.push_back(std::move(entry));
    }
    std::vector<uint8_t> bytes = nlohmann::ordered_json::to_cbor(list);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<LevelInfo> LevelLoaderSaver::Decode(const std::string& bytes) {
    nlohmann::ordered_json list = nlohmann::ordered_json::from_cbor(bytes);
    if (!list.is_array()) throw LevelParseError("the library is not a list of levels");
    std::vector<LevelInfo> levels;
    levels.reserve(list.size());
    for (const auto& entry : list) levels.emplace_back(entry);
    return levels;
}

std::optional<std::vector<LevelInfo>> LevelLoaderSaver::LoadLevels() {
    Files* files = Platform().files;
    std::optional<std::string> bytes = files ? files->ReadData(FILE_NAME) : std::nullopt;
    if (!bytes) {
        storedLevels.clear();
        return std::nullopt;
    }
    try {
        // Decode builds a separate list and throws on the first bad entry, so storedLevels never
        // holds half a library.
        storedLevels = Decode(*bytes);
    } catch (const std::exception& e) {
        // Kept for a look later; the player's next save starts a new library beside it.
        storedLevels.clear();
        auto aside = Files::MoveAside(files->DataPath(FILE_NAME));
        Log::Error(std::string(FILE_NAME) + " could not be read (" + e.what() + "); " +
                   (aside.empty() ? std::string("it could not be moved aside") : "it was kept as " + aside.filename().string()) +
                   " and the library starts empty.");
    }
    // An unreadable file ends here too, with an empty list instead of nullopt, so EnsureListed
    // takes its loaded branch and shows no buttons.
    return storedLevels;
}

bool LevelLoaderSaver::SaveLevels() {
    Files* files = Platform().files;
    if (files && files->WriteData(FILE_NAME, Encode(storedLevels))) return true;
    Log::Error(std::string("Could not write ") + FILE_NAME);
    return false;
}

// The division drops the remainder: 64 cells of code 211 add up to 13504 and give 135.
int LevelLoaderSaver::GetNumber(const LevelGrid& data) {
    long long sum = 0;
    for (const auto& row : data)
        for (int32_t code : row) sum += code;
    return int(sum / 100);
}

std::string LevelLoaderSaver::GenerateTitle(const LevelGrid& data) {
    std::string letter = Md5::RandomString(1, false);
    // A digit passes through toupper unchanged. With the letter k and a sum of 13504 the title
    // becomes K135.
    for (char& c : letter) c = char(std::toupper(static_cast<unsigned char>(c)));
    return letter + std::to_string(GetNumber(data));
}

std::string LevelLoaderSaver::CurrentCaption(const std::string& title) { return "CURRENT\nLEVEL: " + title; }

void LevelLoaderSaver::Start() { EnsureListed(); }

void LevelLoaderSaver::EnsureListed() {
    if (listed_) return;
    // Once this is set, a Save after Start neither rereads the file nor makes the buttons twice.
    listed_ = true;
    levelObjects.clear();
    if (LoadLevels()) {
        Log::Info("List Loaded!");
        ShowListItems();
    } else {
        Log::Info("A new level list is created.");
        RefreshContentLength();
    }
}

void LevelLoaderSaver::AddButton(int index, const LevelInfo& level) {
    MakeButton(index, level.title, level.title, false, &level.data);
}

void LevelLoaderSaver::ShowListItems() {
    for (int i = 0; i < int(storedLevels.size()); ++i) AddButton(i, storedLevels[i]);
    RefreshContentLength();
}

void LevelLoaderSaver::RecreateList() {
    DestroyButtons();
    ShowListItems();
}

void LevelLoaderSaver::Save() {
    EnsureListed();
    LevelInfo* edited = editor ? editor->Level() : nullptr;
    if (!edited) return;
    LevelGrid grid = edited->data;
    LevelInfo level(GenerateTitle(grid), grid);
    storedLevels.push_back(level);
    // A failed write does not take the entry back: it stays in storedLevels and gets its button,
    // and the next write that succeeds includes it.
    bool written = SaveLevels();
    if (currentSelectedLevel) currentSelectedLevel->text = CurrentCaption(level.title);
    AddButton(int(storedLevels.size()) - 1, level);
    RefreshContentLength();
    if (scrollableArea) scrollableArea->ScrollTo(scrollableArea->MaximumOffset());
    if (editor) editor->ShowNotice(written ? "Saved to your levels as " + level.title : "Could not save the level on this device");
}

// Removes the first entry in file order with this title; an unknown title changes nothing and
// writes no file.
void LevelLoaderSaver::DeleteLevel(const std::string& title) {
    auto found = std::find_if(storedLevels.begin(), storedLevels.end(), [&](const LevelInfo& l) { return l.title == title; });
    if (found == storedLevels.end()) return;
    storedLevels.erase(found);
    SaveLevels();
    // Entries behind the erased one have moved down by one index, so the buttons are rebuilt from
    // the list.
    RecreateList();
}

void LevelLoaderSaver::LoadLevel(const std::string& title) {
    auto found = std::find_if(storedLevels.begin(), storedLevels.end(), [&](const LevelInfo& l) { return l.title == title; });
    if (found == storedLevels.end()) return;
    // A record of its own, made on this device as the entry was: later painting never changes
    // the stored entry.
    PutOnBoard(std::make_shared<LevelInfo>(found->title, found->data), CurrentCaption(found->title));
}

const MessageTable* LevelLoaderSaver::Messages() const {
    // Built on first use and shared by all objects. The casts hold because the class hands out
    // this table for its own objects.
    static const MessageTable table{{
        {"LoadLevel", [](Behaviour& b, const MessageArg& a) { static_cast<LevelLoaderSaver&>(b).LoadLevel(a.AsString()); }},
        {"DeleteLevel", [](Behaviour& b, const MessageArg& a) { static_cast<LevelLoaderSaver&>(b).DeleteLevel(a.AsString()); }},
    }};
    return &table;
}

}  // namespace pb
