/*
 * Fills a row of buttons from one static list of levels, and puts a copy of the tapped one on the
 * board. Start takes the list from World, GetLevels replaces it later, and both go through Fill,
 * which rebuilds the whole row.
 */
#include "editor/GoogleSpreadsheetDataFetcher.h"

#include <algorithm>

#include "level/LevelInfo.h"
#include "level/World.h"

namespace pb {

GoogleSpreadsheetDataFetcher* GoogleSpreadsheetDataFetcher::Instance = nullptr;
std::vector<LevelInfo> GoogleSpreadsheetDataFetcher::levels;

void GoogleSpreadsheetDataFetcher::Awake() { Instance = this; }

void GoogleSpreadsheetDataFetcher::OnDestroy() {
    // Another browser may have taken Instance in its own Awake by now; that one must stay
    // registered.
    if (Instance == this) Instance = nullptr;
}

void GoogleSpreadsheetDataFetcher::Start() {
    levels = World::Levels();
    Fill();
}

void GoogleSpreadsheetDataFetcher::GetLevels(const std::vector<LevelInfo>& newLevels) {
    levels = newLevels;
    if (Instance) Instance->Fill();
}

void GoogleSpreadsheetDataFetcher::Fill() {
    DestroyButtons();
    for (int i = 0; i < int(levels.size()); ++i)
        MakeButton(i, std::to_string(i + 1) + "-" + levels[i].title, levels[i].title, true, &levels[i].data);
    RefreshContentLength();
}

void GoogleSpreadsheetDataFetcher::LoadLevel(const std::string& title) {
    auto found = std::find_if(levels.begin(), levels.end(), [&](const LevelInfo& l) { return l.title == title; });
    if (found == levels.end()) return;
    // The board gets its own copy, so painting on it does not alter the list.
    PutOnBoard(std::make_shared<LevelInfo>(*found), "CURRENT LEVEL:\n" + found->message);
}

const MessageTable* GoogleSpreadsheetDataFetcher::Messages() const {
    static const MessageTable table{{
        {"LoadLevel",
         [](Behaviour& b, const MessageArg& a) { static_cast<GoogleSpreadsheetDataFetcher&>(b).LoadLevel(a.AsString()); }},
    }};
    return &table;
}

}  // namespace pb
